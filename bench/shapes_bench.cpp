// The shapes that made a pairwise search quadratic: one box for all triangles (duplicate search),
// a fan around one point (neighbour search) and one plane x = const (weld with a tolerance). Each
// must grow near n log n: compare the two sizes of every shape.
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/point_search.h"
#include "analysis/topology.h"
#include "support/mesh_shapes.h"
#include "support/store_fixture.h"

namespace {

using namespace faltrix;

std::unique_ptr<CFaltrixDoc> sharedStore(const std::vector<test::Facet>& facets) {
  auto doc = std::make_unique<CFaltrixDoc>();
  doc->processorCount = 2;
  test::shareFacets(*doc, facets);
  return doc;
}

void analyse(benchmark::State& state, std::vector<test::Facet> (*shape)(int32_t)) {
  const auto facets = shape(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    auto doc = sharedStore(facets);
    analyseGeometry(*doc);
    labelMeshes(*doc);
  }
}

void BM_AnalyseSharedBox(benchmark::State& state) {
  analyse(state, test::sharedBoxFacets);
}
void BM_AnalyseFan(benchmark::State& state) {
  analyse(state, test::fanFacets);
}

void BM_WeldOnePlane(benchmark::State& state) {
  const auto facets = test::planeGridFacets(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    auto doc = sharedStore(facets);
    doc->pointTolerance = 0.3f;
    weldPoints(*doc);
  }
}

}  // namespace

BENCHMARK(BM_AnalyseSharedBox)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyseFan)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeldOnePlane)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

// Closing 10,000 small holes in closed meshes of one and ten million triangles, against the plain
// analysis of the same mesh that the repair runs once more at its end.
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/model_repair.h"
#include "analysis/topology.h"
#include "support/store_fixture.h"

namespace {

using namespace faltrix;

// A torus of 2 × ring × tube triangles with 100 × 100 single quads punched out, evenly spread.
std::unique_ptr<CFaltrixDoc> punchedTorus(int ring, int tube) {
  const std::vector<test::Facet> torus = test::torusFacets(ring, tube);
  std::vector<test::Facet> punched;
  punched.reserve(torus.size());
  const int ringStep = ring / 100, tubeStep = tube / 100;
  for (std::size_t i = 0; i < torus.size(); ++i) {
    const int quad = static_cast<int>(i / 2), u = quad / tube, v = quad % tube;
    if (u % ringStep != 0 || v % tubeStep != 0) punched.push_back(torus[i]);
  }
  auto doc = std::make_unique<CFaltrixDoc>();
  doc->processorCount = 2;
  test::analyseFacets(*doc, punched);
  doc->baselineTriangleCount = doc->triangleCount;
  return doc;
}

void BM_FillHoles(benchmark::State& state) {
  auto doc = punchedTorus(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  SilentReporter reporter;
  doc->reporter = &reporter;
  RepairOptions options;
  options.fillHoles = true;
  for (auto _ : state) {
    const RepairResult result = repairModel(*doc, options);
    if (result.holesFilled != 10'000 || doc->boundarySegmentCount != 0) {
      state.SkipWithError("not every hole was closed");
    }
  }
  state.counters["triangles"] = doc->triangleCount;
}

void BM_AnalyseAgain(benchmark::State& state) {
  auto doc = punchedTorus(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    analyseGeometry(*doc);
    labelMeshes(*doc);
  }
}

// One pass each: the set-up of a punched mesh costs more than the repair.
BENCHMARK(BM_FillHoles)
    ->Args({1000, 500})
    ->Args({2500, 2000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_AnalyseAgain)
    ->Args({1000, 500})
    ->Args({2500, 2000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

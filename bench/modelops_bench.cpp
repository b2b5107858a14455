// Saving, transforming, recomputing and measuring a closed mesh of one million triangles.
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/mass_properties.h"
#include "analysis/normals.h"
#include "analysis/topology_recompute.h"
#include "model/save_model.h"
#include "support/store_fixture.h"
#include "transform/transform_model.h"

namespace {

using namespace faltrix;

// A loaded-like store: shared points, analysis, normals, all visible.
std::unique_ptr<CFaltrixDoc> torusStore() {
  auto doc = std::make_unique<CFaltrixDoc>();
  doc->processorCount = 2;
  doc->setMessageAfterSave(0);
  test::analyseFacets(*doc, test::torusFacets(1000, 500));
  recomputeNormals(*doc, true);
  doc->showAll();
  doc->baselineTriangleCount = doc->triangleCount;
  return doc;
}

void save(benchmark::State& state, int32_t ascii) {
  auto doc = torusStore();
  doc->asciiFormat = ascii;
  test::TempDir dir;
  for (auto _ : state) {
    if (!saveModel(*doc, dir.file("out.stl"))) state.SkipWithError("the save failed");
  }
}

void BM_SaveBinary(benchmark::State& state) {
  save(state, 0);
}
void BM_SaveAscii(benchmark::State& state) {
  save(state, 1);
}

void BM_RotateThirtyDegrees(benchmark::State& state) {
  auto doc = torusStore();
  for (auto _ : state) rotateModel(*doc, Axis::Z, 30.0f);
}

void BM_MirrorXY(benchmark::State& state) {
  auto doc = torusStore();
  for (auto _ : state) mirrorModel(*doc, MirrorPlane::XY);
}

void BM_RecomputeTopology(benchmark::State& state) {
  auto doc = torusStore();
  recomputeTopology(*doc);  // takes the baseline copies once
  for (auto _ : state) recomputeTopologyWith(*doc, 0.01, false);
}

// Area, volume, centroid and closedness on one thread (0) and two (1).
void BM_MassProperties(benchmark::State& state) {
  auto doc = torusStore();
  doc->processorCount = state.range(0) ? 2 : 1;
  for (auto _ : state) benchmark::DoNotOptimize(computeMassProperties(*doc));
}

BENCHMARK(BM_SaveBinary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveAscii)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RotateThirtyDegrees)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MirrorXY)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecomputeTopology)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MassProperties)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

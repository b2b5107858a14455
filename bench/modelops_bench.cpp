// Saving, transforming, recomputing, cutting, picking and measuring a closed mesh of one million
// and of ten million triangles (the argument: millions of triangles).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "analysis/mass_properties.h"
#include "analysis/normals.h"
#include "analysis/topology_recompute.h"
#include "cuts/cut_segments.h"
#include "cuts/section_measure.h"
#include "model/save_model.h"
#include "support/store_fixture.h"
#include "transform/transform_model.h"
#include "viewcore/picking.h"

namespace {

using namespace faltrix;

// A loaded-like store of about `millions` million triangles: shared points, analysis, normals,
// all visible. Built once per size, since ten million triangles take seconds to analyse.
CFaltrixDoc& torusStore(int64_t millions) {
  static std::map<int64_t, std::unique_ptr<CFaltrixDoc>> stores;
  std::unique_ptr<CFaltrixDoc>& doc = stores[millions];
  if (!doc) {
    doc = std::make_unique<CFaltrixDoc>();
    doc->processorCount = 2;
    doc->setMessageAfterSave(0);
    const int ring = millions == 1 ? 1000 : 3162;
    test::analyseFacets(*doc, test::torusFacets(ring, ring / 2));
    recomputeNormals(*doc, true);
    doc->showAll();
    doc->baselineTriangleCount = doc->triangleCount;
  }
  return *doc;
}

void save(benchmark::State& state, int32_t ascii) {
  CFaltrixDoc& doc = torusStore(state.range(0));
  doc.asciiFormat = ascii;
  test::TempDir dir;
  for (auto _ : state) {
    if (!saveModel(doc, dir.file("out.stl"))) state.SkipWithError("the save failed");
  }
}

void BM_SaveBinary(benchmark::State& state) {
  save(state, 0);
}
void BM_SaveAscii(benchmark::State& state) {
  save(state, 1);
}

void BM_RotateThirtyDegrees(benchmark::State& state) {
  CFaltrixDoc& doc = torusStore(state.range(0));
  for (auto _ : state) rotateModel(doc, Axis::Z, 30.0f);
}

void BM_MirrorXY(benchmark::State& state) {
  CFaltrixDoc& doc = torusStore(state.range(0));
  for (auto _ : state) mirrorModel(doc, MirrorPlane::XY);
}

void BM_RecomputeTopology(benchmark::State& state) {
  CFaltrixDoc& doc = torusStore(state.range(0));
  recomputeTopology(doc);  // takes the baseline copies once
  for (auto _ : state) recomputeTopologyWith(doc, 0.01, false);
}

// The section through the middle of the torus normal to z, with its measures.
void BM_CutSection(benchmark::State& state) {
  CFaltrixDoc& doc = torusStore(state.range(0));
  PlanarCut cut;
  cut.toggle(3, doc, {0, 0, 1}, 100);
  for (auto _ : state) {
    const std::vector<CutSegment> segments = cutSegments(doc, cut);
    benchmark::DoNotOptimize(measureSection(segments, cut.cutNormal));
  }
}

// A ray from above through the torus tube, whose centre circle has 10/13 of the outer radius.
void BM_PickTriangle(benchmark::State& state) {
  CFaltrixDoc& doc = torusStore(state.range(0));
  const double x = doc.boundsMin[0] * 10.0 / 13.0;
  PickRay ray;
  ray.start = {x, 0.5, 1000.0};
  ray.end = {x, 0.5, -1000.0};
  for (auto _ : state) {
    const PickResult hit = pickTriangle(doc, ray);
    if (hit.triangle < 0) state.SkipWithError("the ray missed");
  }
}

// Area, volume, centroid and closedness on one thread (second argument 0) and two (1).
void BM_MassProperties(benchmark::State& state) {
  CFaltrixDoc& doc = torusStore(state.range(0));
  doc.processorCount = state.range(1) ? 2 : 1;
  for (auto _ : state) benchmark::DoNotOptimize(computeMassProperties(doc));
  doc.processorCount = 2;
}

#define FALTRIX_SIZES(name) \
  BENCHMARK(name)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()
FALTRIX_SIZES(BM_SaveBinary);
FALTRIX_SIZES(BM_SaveAscii);
FALTRIX_SIZES(BM_RotateThirtyDegrees);
FALTRIX_SIZES(BM_MirrorXY);
FALTRIX_SIZES(BM_RecomputeTopology);
FALTRIX_SIZES(BM_CutSection);
FALTRIX_SIZES(BM_PickTriangle);
BENCHMARK(BM_MassProperties)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

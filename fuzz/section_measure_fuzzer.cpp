// Fuzz target: the section of a loaded STL file measured on every cut direction: normal to X, Y
// and Z and parallel to the view direction the last byte chooses, each through the middle, at the
// ends, through the first points (where segments end on corners) and with the other side kept.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cuts/cut_segments.h"
#include "cuts/planar_cut.h"
#include "cuts/section_measure.h"
#include "fuzz_scratch.h"
#include "model/load_pipeline.h"

namespace {

using namespace faltrix;

constexpr int kCutModes = 4;  // X, Y, Z, the view
constexpr int32_t kPlanesThroughPoints = 8;

void measure(const CFaltrixDoc& doc, const PlanarCut& cut) {
  const std::vector<CutSegment> segments = cutSegments(doc, cut);
  const SectionMeasure section =
      measureSection(segments, {cut.cutPlane[0], cut.cutPlane[1], cut.cutPlane[2]});
  sectionText(section);
  if (section.closedLoops < 0 || section.openChains < 0 ||
      std::size_t(section.closedLoops) + std::size_t(section.openChains) > segments.size()) {
    std::fprintf(stderr, "%d loops and %d chains from %zu segments\n", section.closedLoops,
                 section.openChains, segments.size());
    std::abort();
  }
}

void measureBothSides(const CFaltrixDoc& doc, PlanarCut& cut) {
  measure(doc, cut);
  cut.reverse();
  measure(doc, cut);
  cut.reverse();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Unit vectors: along an axis, in an axis plane, and skew.
  constexpr Vec3 kViewDirections[4] = {
      {0.0, 0.0, -1.0},
      {0.6, 0.0, 0.8},
      {0.5773502691896258, 0.5773502691896258, 0.5773502691896258},
      {0.2672612419124244, -0.5345224838248488, 0.8017837257372732}};
  auto doc = std::make_unique<CFaltrixDoc>();
  const std::string path = fuzz::writeScratchFile("in.stl", data, size);
  if (loadModelFile(*doc, path).status != LoadStatus::Loaded) return 0;
  const Vec3& viewDirection = kViewDirections[size > 0 ? data[size - 1] & 3 : 0];
  for (int mode = 1; mode <= kCutModes; ++mode) {
    PlanarCut cut;
    cut.toggle(mode, *doc, viewDirection, 100);
    measureBothSides(*doc, cut);
    for (const double fraction : {0.0, 0.3, 1.0}) {
      cut.placeByFraction(fraction);
      measureBothSides(*doc, cut);
    }
    const Vec3 normal = cut.cutNormal;
    for (int32_t p = 0; p < std::min(doc->pointCount, kPlanesThroughPoints); ++p) {
      const Point3f& point = doc->points[p];
      cut.cutPlane = {normal[0], normal[1], normal[2],
                      -(normal[0] * point[0] + normal[1] * point[1] + normal[2] * point[2])};
      measureBothSides(*doc, cut);
    }
  }
  return 0;
}

#include "analysis/hole_filling.h"

#include <algorithm>

#include "geom/polygon_triangulation.h"

namespace faltrix {
namespace {

bool passesAPointTwice(std::span<const int32_t> loop, std::vector<int32_t>& scratch) {
  scratch.assign(loop.begin(), loop.end());
  std::sort(scratch.begin(), scratch.end());
  return std::adjacent_find(scratch.begin(), scratch.end()) != scratch.end();
}

}  // namespace

HolePatches patchHoles(CFaltrixDoc& doc, const BoundaryLoops& loops, int32_t maxEdges,
                       int64_t room) {
  HolePatches patches;
  maxEdges = std::min(maxEdges, kMaxFaceCorners);
  PolygonTriangulator triangulator;
  std::vector<int32_t> scratch;
  const int32_t loopCount = static_cast<int32_t>(loops.loops.size());
  for (int32_t i = 0; i < loopCount; ++i) {
    doc.advanceProgress(i);
    const BoundaryLoop& loop = loops.loops[i];
    const std::span<const int32_t> points = loops.pointsOf(loop);
    const int32_t size = loop.size;
    if (loop.nonManifold || size < 3 || size > maxEdges || size - 2 > room ||
        passesAPointTwice(points, scratch) || !triangulator.reserve()) {
      ++patches.leftOpen;
      continue;
    }
    // The patch runs the loop backwards: each shared edge then runs opposite in the two triangles.
    const std::span<Vec3> corners = triangulator.corners();
    for (int32_t k = 0; k < size; ++k) {
      const Point3f& p = doc.points[points[size - 1 - k]];
      corners[k] = {p[0], p[1], p[2]};
    }
    const Triangulation cut = triangulator.cutFace(size);
    if (cut.triangleCount != size - 2) {
      ++patches.leftOpen;
      continue;
    }
    for (const TriangleCorners& t : triangulator.triangles(cut)) {
      patches.triangles.push_back(
          {points[size - 1 - t[0]], points[size - 1 - t[1]], points[size - 1 - t[2]]});
    }
    room -= size - 2;
    ++patches.filled;
  }
  return patches;
}

}  // namespace faltrix

#include "analysis/hole_filling.h"

#include <algorithm>
#include <span>

#include "geom/polygon_triangulation.h"

namespace faltrix {
namespace {

// Cuts a closed walk that passes a point more than once into loops that pass each point once: at a
// corner shared by two holes the walk goes round both, one after the other. `positionOf` holds -1
// for every point and is left so.
template <typename Emit>
void splitAtRepeatedPoints(std::span<const int32_t> walk, std::vector<int32_t>& positionOf,
                           std::vector<int32_t>& stack, Emit emit) {
  stack.clear();
  for (const int32_t p : walk) {
    const int32_t at = positionOf[p];
    if (at < 0) {
      positionOf[p] = static_cast<int32_t>(stack.size());
      stack.push_back(p);
      continue;
    }
    // The walk came back to p: what it went round since then is one loop; p stays for the rest.
    emit(std::span<const int32_t>(stack).subspan(at));
    for (std::size_t k = at + 1; k < stack.size(); ++k) positionOf[stack[k]] = -1;
    stack.resize(at + 1);
  }
  emit(std::span<const int32_t>(stack));
  for (const int32_t p : stack) positionOf[p] = -1;
}

}  // namespace

HolePatches patchHoles(CFaltrixDoc& doc, const BoundaryLoops& loops, int32_t maxEdges,
                       int64_t room) {
  HolePatches patches;
  maxEdges = std::min(maxEdges, kMaxFaceCorners);
  PolygonTriangulator triangulator;
  std::vector<int32_t> positionOf(doc.pointCount, -1), stack;

  auto patch = [&](std::span<const int32_t> points, bool nonManifold) {
    const int32_t size = static_cast<int32_t>(points.size());
    if (nonManifold || size < 3 || size > maxEdges || size - 2 > room || !triangulator.reserve()) {
      ++patches.leftOpen;
      return;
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
      return;
    }
    for (const TriangleCorners& t : triangulator.triangles(cut)) {
      patches.triangles.push_back(
          {points[size - 1 - t[0]], points[size - 1 - t[1]], points[size - 1 - t[2]]});
    }
    room -= size - 2;
    ++patches.filled;
  };

  const int32_t loopCount = static_cast<int32_t>(loops.loops.size());
  for (int32_t i = 0; i < loopCount; ++i) {
    doc.advanceProgress(i);
    const BoundaryLoop& loop = loops.loops[i];
    splitAtRepeatedPoints(
        loops.pointsOf(loop), positionOf, stack,
        [&](std::span<const int32_t> points) { patch(points, loop.nonManifold); });
  }
  return patches;
}

}  // namespace faltrix

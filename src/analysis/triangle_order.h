// The triangle order of the analysis: triangle boxes and the sort by
// (minimum x, minimum y, minimum z, maximum x, maximum y, maximum z).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/modelstore.h"

namespace faltrix {

// The box of triangle t from its corners: minimum x, y, z, maximum x, y, z. Inline: the order and
// the duplicate search take it for every triangle.
using TriangleBox = std::array<float, 6>;
inline TriangleBox triangleBox(const CFaltrixDoc& doc, int32_t t) {
  const Corners& c = doc.triangleVertices[t];
  const Point3f& a = doc.points[c[0]];
  const Point3f& b = doc.points[c[1]];
  const Point3f& d = doc.points[c[2]];
  return {std::min({a[0], b[0], d[0]}), std::min({a[1], b[1], d[1]}), std::min({a[2], b[2], d[2]}),
          std::max({a[0], b[0], d[0]}), std::max({a[1], b[1], d[1]}), std::max({a[2], b[2], d[2]})};
}

// Sets the six box values of triangles first … last − 1 from their corners.
void computeTriangleBoxes(CFaltrixDoc& doc, int32_t first, int32_t last);

// Bytes of working memory per triangle that orderTriangles needs.
inline constexpr std::size_t kOrderWorkspacePerTriangle = 16;

// Sorts corners and normals of the triangleCount triangles ascending by their boxes (floats
// compared as floats, −0.0 equal to +0.0; NaNs as in sortPoints), equal boxes by index; the box
// arrays are left for labelMeshes. Two threads when processorCount ≥ 2 and there are
// at least 50,000 triangles; both give the same order. `workspace` holds at least
// kOrderWorkspacePerTriangle × triangleCount bytes, overwritten; with less (no memory) the
// triangles keep their order.
void orderTriangles(CFaltrixDoc& doc, FixedArray<std::byte>& workspace);

}  // namespace faltrix

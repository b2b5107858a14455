/*
 * Builds vertex lists for the boundary and normals overlays straight from the document's arrays.
 * `forVisibleTriangles` filters by visibility and by whether the mesh id is -1. `addEdge` appends
 * an edge's two corners as a line pair and, optionally, as points. Normal lines start at each
 * visible triangle's centroid.
 */
#include "viewcore/overlay_geometry.h"

#include <cmath>

namespace faltrix {
namespace {

// Walks the visible triangles whose mesh id is (isolated) or is not (meshes) -1.
template <typename Visit>
void forVisibleTriangles(const CFaltrixDoc& doc, bool isolated, Visit visit) {
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    // Comparing (meshId == -1) with `isolated` selects exactly one of the two classes per call.
    if (!doc.triangleVisible[t] || (doc.meshIds[t] == -1) != isolated) continue;
    visit(t);
  }
}

void addEdge(OverlayLines& out, const CFaltrixDoc& doc, const Corners& corners, int edge,
             bool endPoints) {
  const Point3f& a = doc.points[corners[edge]];
  const Point3f& b = doc.points[corners[(edge + 1) % 3]];
  out.lines.push_back(a);
  out.lines.push_back(b);
  // Corners shared by several boundary edges are pushed once per edge, so a point can repeat.
  if (endPoints) {
    out.points.push_back(a);
    out.points.push_back(b);
  }
}

}  // namespace

OverlayLines meshBoundarySegments(const CFaltrixDoc& doc, bool endPoints) {
  OverlayLines out;
  forVisibleTriangles(doc, false, [&](int32_t t) {
    const Corners& corners = doc.triangleVertices[t];
    for (int edge = 0; edge < 3; ++edge)
      if (doc.triangleNeighbours[t][edge] < 0) addEdge(out, doc, corners, edge, endPoints);
  });
  return out;
}

OverlayLines isolatedBoundarySegments(const CFaltrixDoc& doc, bool endPoints) {
  OverlayLines out;
  forVisibleTriangles(doc, true, [&](int32_t t) {
    const Corners& corners = doc.triangleVertices[t];
    // End points are off here because each isolated corner is added once below, instead of twice
    // through the edges.
    for (int edge = 0; edge < 3; ++edge) addEdge(out, doc, corners, edge, false);
    if (endPoints)
      for (int32_t corner : corners) out.points.push_back(doc.points[corner]);
  });
  return out;
}

double automaticNormalLength(const CFaltrixDoc& doc) {
  if (doc.triangleCount <= 0) return 10.0;
  // The extents are taken in double so that large float coordinates keep their precision in the
  // products.
  const double dx = double(doc.boundsMax[0]) - doc.boundsMin[0];
  const double dy = double(doc.boundsMax[1]) - doc.boundsMin[1];
  const double dz = double(doc.boundsMax[2]) - doc.boundsMin[2];
  // Example: a 10 × 10 × 10 box with 300 triangles gives (100 + 100 + 100) / 300 = 1, so h = 1 and
  // the length is 1.00. An h of 0.0042 uses k = 1000: ceil(4.2) / 1000 = 0.005.
  const double h = std::sqrt((dx * dy + dy * dz + dz * dx) / doc.triangleCount);
  const double k = h < 0.01 ? 1000.0 : 100.0;
  const double length = std::ceil(h * k) / k;
  return length > 0.0 ? length : 10.0;
}

std::vector<Point3f> normalLines(const CFaltrixDoc& doc, double length) {
  std::vector<Point3f> lines;
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    if (!doc.triangleVisible[t]) continue;
    const Corners& corners = doc.triangleVertices[t];
    const Point3f& n = doc.triangleNormals[t];
    Point3f centre{};
    for (int i = 0; i < 3; ++i) {
      double sum = 0.0;
      // Each coordinate is summed in double and divided once before the cast to float.
      for (int32_t corner : corners) sum += doc.points[corner][i];
      centre[i] = static_cast<float>(sum / 3.0);
    }
    lines.push_back(centre);
    // The line's length is `length` times the stored normal's magnitude.
    lines.push_back({static_cast<float>(centre[0] + length * n[0]),
                     static_cast<float>(centre[1] + length * n[1]),
                     static_cast<float>(centre[2] + length * n[2])});
  }
  return lines;
}

}  // namespace faltrix

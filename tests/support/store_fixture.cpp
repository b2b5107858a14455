/*
 * Builds a model store from facets held in memory and checks the store's invariants.
 * placeRawCorners writes consecutive raw-corner indices and the given normals into the triangle
 * arrays and returns the raw corner list. shareFacets hands that list to shareRawCorners.
 * analyseFacets then runs the geometry analysis and the mesh labelling on the result.
 * brokenInvariant walks the points and then the triangles, and returns a message for the first
 * rule that fails.
 */
#include "support/store_fixture.h"

#include <cmath>
#include <string>

#include "analysis/raw_corners.h"
#include "analysis/topology.h"

namespace faltrix::test {

// Precondition: the store's triangle arrays already hold at least facets.size() entries, because
// they are written by index t and never grown here.
std::vector<Point3f> placeRawCorners(CFaltrixDoc& doc, const std::vector<Facet>& facets) {
  std::vector<Point3f> raw;
  for (std::size_t t = 0; t < facets.size(); ++t) {
    // first is the number of raw corners placed so far, so with three corners per facet, facet 2
    // gets {6, 7, 8}.
    const int32_t first = static_cast<int32_t>(raw.size());
    doc.triangleVertices[t] = {first, first + 1, first + 2};
    doc.triangleNormals[t] = facets[t].normal;
    raw.insert(raw.end(), facets[t].corners.begin(), facets[t].corners.end());
  }
  doc.triangleCount = static_cast<int32_t>(facets.size());
  return raw;
}

void shareFacets(CFaltrixDoc& doc, const std::vector<Facet>& facets) {
  const std::vector<Point3f> raw = placeRawCorners(doc, facets);
  // An empty facet list skips the merge, so shareRawCorners never receives the data pointer of an
  // empty vector.
  if (!raw.empty()) shareRawCorners(doc, raw.data());
}

void analyseFacets(CFaltrixDoc& doc, const std::vector<Facet>& facets) {
  shareFacets(doc, facets);
  analyseGeometry(doc);
  labelMeshes(doc);
}

namespace {

// Sort key for triangles: the box minimum x, y, z and then the maximum x, y, z, compared
// lexicographically by std::array's operator<.
std::array<float, 6> boxKey(const CFaltrixDoc& doc, int32_t t) {
  return {doc.triangleMinX[t], doc.triangleMinY[t], doc.triangleMinZ[t],
          doc.triangleMaxX[t], doc.triangleMaxY[t], doc.triangleMaxZ[t]};
}

}  // namespace

std::string brokenInvariant(const CFaltrixDoc& doc) {
  for (int32_t i = 0; i < doc.pointCount; ++i) {
    for (const float c : doc.points[i]) {
      if (!std::isfinite(c)) return "non-finite coordinate at point " + std::to_string(i);
    }
    // Points must be in non-decreasing lexicographic order; equal neighbours pass because only a
    // strictly smaller successor fails.
    if (i > 0 && doc.points[i] < doc.points[i - 1]) {
      return "points out of order at " + std::to_string(i);
    }
  }
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    const std::string at = " at triangle " + std::to_string(t);
    if (t > 0 && boxKey(doc, t) < boxKey(doc, t - 1)) return "triangles out of order" + at;
    const Corners& c = doc.triangleVertices[t];
    if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) return "equal corners" + at;
    for (int32_t edge = 0; edge < 3; ++edge) {
      const int32_t u = doc.triangleNeighbours[t][edge];
      const int8_t code = doc.edgeMatchCodes[t][edge];
      // A negative neighbour marks an open edge, and its match code must then be 0.
      if (u < 0) {
        if (code != 0) return "code without neighbour" + at;
        continue;
      }
      if (u >= doc.triangleCount || code == 0) return "bad neighbour entry" + at;
      // A positive code c names edge c - 1 of the neighbour, and a negative one its bitwise
      // complement: code 2 gives edge 1, code -2 gives ~(-2) = 1, and code -1 gives 0.
      const int32_t back = code > 0 ? code - 1 : ~code;
      if (doc.triangleNeighbours[u][back] != t) return "neighbour not symmetric" + at;
      const Corners& d = doc.triangleVertices[u];
      // Edge e runs from corner e to corner (e + 1) % 3, so edge 2 joins corners 2 and 0; the
      // neighbour's edge may run either way.
      const bool sameEnds = (d[back] == c[edge] && d[(back + 1) % 3] == c[(edge + 1) % 3]) ||
                            (d[back] == c[(edge + 1) % 3] && d[(back + 1) % 3] == c[edge]);
      if (!sameEnds) return "neighbour does not share the edge" + at;
    }
  }
  return {};
}

}  // namespace faltrix::test

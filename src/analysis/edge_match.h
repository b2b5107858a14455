// How two triangles meet along an edge. Edge k of a triangle runs from its corner k to its corner
// (k + 1) mod 3; the match codes record, per edge, which edge of the neighbour it meets and
// whether the two run in opposite directions (consistent orientation, code e + 1) or in the same
// direction (one of them is flipped, code ~e).
#pragma once

#include <cstdint>
#include <optional>

#include "model/modelstore.h"

namespace faltrix {

struct EdgeMatch {
  int32_t edge;     // the edge of the other triangle
  bool consistent;  // runs opposite to the given edge
};

// The edge of `other` that joins the points `start` and `end`, if any.
inline std::optional<EdgeMatch> matchEdge(const Corners& other, int32_t start, int32_t end) {
  for (int32_t m = 0; m < 3; ++m) {
    if (other[m] != start) continue;
    if (other[(m + 2) % 3] == end) return EdgeMatch{(m + 2) % 3, true};
    if (other[(m + 1) % 3] == end) return EdgeMatch{m, false};
  }
  return std::nullopt;
}

// The edge of triangle u that meets edge `edge` of triangle t, if any.
inline std::optional<EdgeMatch> matchTriangleEdge(const CFaltrixDoc& doc, int32_t t, int32_t edge,
                                                  int32_t u) {
  const Corners& corners = doc.triangleVertices[t];
  return matchEdge(doc.triangleVertices[u], corners[edge], corners[(edge + 1) % 3]);
}

// Makes t's edge `edge` and u's matched edge neighbours of each other, with both match codes.
inline void linkEdges(CFaltrixDoc& doc, int32_t t, int32_t edge, int32_t u, EdgeMatch match) {
  doc.triangleNeighbours[t][edge] = u;
  doc.triangleNeighbours[u][match.edge] = t;
  doc.edgeMatchCodes[t][edge] =
      static_cast<int8_t>(match.consistent ? match.edge + 1 : ~match.edge);
  doc.edgeMatchCodes[u][match.edge] = static_cast<int8_t>(match.consistent ? edge + 1 : ~edge);
}

}  // namespace faltrix

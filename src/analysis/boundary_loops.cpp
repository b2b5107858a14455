#include "analysis/boundary_loops.h"

namespace faltrix {
namespace {

struct EdgeRef {
  int32_t triangle;
  int32_t edge;
  bool operator==(const EdgeRef&) const = default;
};

// The boundary segment that leaves the end point of boundary segment `at`: turns around that point
// across the neighbours of the fan until an edge without a single partner comes. Nothing when a
// neighbour runs the shared edge the same way (the fan is not consistently oriented) or the turn
// does not end.
std::optional<EdgeRef> nextBoundaryEdge(const CFaltrixDoc& doc, EdgeRef at) {
  EdgeRef leaving{at.triangle, (at.edge + 1) % 3};
  for (int32_t turns = 0; turns < doc.triangleCount; ++turns) {
    const int32_t neighbour = doc.triangleNeighbours[leaving.triangle][leaving.edge];
    if (neighbour < 0) return leaving;
    const int8_t code = doc.edgeMatchCodes[leaving.triangle][leaving.edge];
    if (code <= 0) return std::nullopt;
    // The neighbour's edge code - 1 arrives at the point; its next edge leaves it.
    leaving = {neighbour, code % 3};
  }
  return std::nullopt;
}

}  // namespace

BoundaryLoops findBoundaryLoops(const CFaltrixDoc& doc, std::span<const uint8_t> skipped) {
  BoundaryLoops result;
  const int32_t n = doc.triangleCount;
  std::vector<uint8_t> walked(n, 0);  // bit k: edge k belongs to a loop already
  auto isWalked = [&](EdgeRef e) { return (walked[e.triangle] >> e.edge) & 1; };

  for (int32_t t = 0; t < n; ++t) {
    if (doc.meshIds[t] < 0 || (!skipped.empty() && skipped[t])) continue;
    for (int32_t edge = 0; edge < 3; ++edge) {
      const EdgeRef start{t, edge};
      if (doc.triangleNeighbours[t][edge] >= 0 || isWalked(start)) continue;
      BoundaryLoop loop{static_cast<int32_t>(result.points.size()), 0, false};
      std::optional<EdgeRef> at = start;
      do {
        walked[at->triangle] |= static_cast<uint8_t>(1 << at->edge);
        result.points.push_back(doc.triangleVertices[at->triangle][at->edge]);
        ++loop.size;
        if (doc.triangleNeighbours[at->triangle][at->edge] == -2) loop.nonManifold = true;
        at = nextBoundaryEdge(doc, *at);
      } while (at && *at != start && !isWalked(*at));
      // A walk that did not come back to its start encloses no hole it could name.
      if (!at || *at != start) loop.nonManifold = true;
      result.loops.push_back(loop);
    }
  }
  return result;
}

}  // namespace faltrix

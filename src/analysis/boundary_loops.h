// The closed loops of boundary segments around the holes of the meshes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/modelstore.h"

namespace faltrix {

struct BoundaryLoop {
  int32_t first = 0;         // index of its first point in BoundaryLoops::points
  int32_t size = 0;          // number of edges (= points)
  bool nonManifold = false;  // runs along an edge shared by more than two triangles, or through
                             // triangles of opposite orientation: no plain hole
};

struct BoundaryLoops {
  // The loops' points one after the other, each loop in the direction its triangles run their
  // free edges (so a patch must run them the other way).
  std::vector<int32_t> points;
  std::vector<BoundaryLoop> loops;
  std::span<const int32_t> pointsOf(const BoundaryLoop& loop) const {
    return std::span<const int32_t>(points).subspan(loop.first, loop.size);
  }
};

// Walks every boundary segment (negative neighbour entry) of the meshes once and gathers them into
// closed loops: from the end of a segment the walk turns around that point through the triangles
// it arrived in to the next segment. Where holes share a corner, one loop may go round several of
// them, passing that corner more than once. Isolated triangles and triangles marked in `skipped`
// (one byte per triangle, or empty) are not walked. Needs the neighbours and match codes of the
// analysis.
BoundaryLoops findBoundaryLoops(const CFaltrixDoc& doc, std::span<const uint8_t> skipped = {});

}  // namespace faltrix

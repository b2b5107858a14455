// Restores the ordering invariants of the store after coordinates have changed. Each step builds
// the old → new map once and applies it to every array that follows it.
#pragma once

#include "model/modelstore.h"

namespace faltrix {

// Sorts points by (x, y, z), renumbers every corner in triangleVertices (not in the baseline
// copies) and recomputes the bounding box.
void resortPoints(CFaltrixDoc& doc);

// Recomputes the six per-triangle bounds from the corners, sorts the triangles by (minX, minY,
// minZ, maxX, maxY, maxZ), carries every per-triangle array along and renumbers the neighbour
// entries. Triangles with equal keys keep their relative order. Two threads when
// processorCount ≥ 2 and triangleCount ≥ 50,000, with the same result as one.
void resortTriangles(CFaltrixDoc& doc);

// Whether points ascend by (x, y, z), and triangles by their six-value key.
bool pointsAscending(const CFaltrixDoc& doc);
bool trianglesAscending(const CFaltrixDoc& doc);

// Scaling and moving keep the order of distinct values, but float rounding can make two of them
// equal, and then the next coordinate may be out of order: re-sorts only what is out of order.
void restoreOrder(CFaltrixDoc& doc);

}  // namespace faltrix

// Identical-point search: the point order, the exact merge of raw corners, the tolerance weld and
// the model bounding box.
#pragma once

#include <cstdint>
#include <vector>

#include "model/modelstore.h"

namespace faltrix {

// Fills `order` (n entries) with 0 … n − 1 sorted so that points[order[i]] ascend by (x, y, z)
// (float comparison; −0.0 equals +0.0), equal points by index. NaNs sort by their sign: positive
// ones after +inf, negative ones before −inf, by their bits among themselves. Two threads when
// processorCount ≥ 2 and n ≥ 25,000; the same order either way.
void sortPoints(const Point3f* points, int32_t n, int32_t* order, int32_t processorCount);

// Rebuilds doc.points and doc.pointCount from `rawPoints` (n entries, n ≥ 1), keeping one point
// for every run of bitwise-identical corners. Returns the map raw index → point index.
std::vector<int32_t> mergeExactPoints(CFaltrixDoc& doc, const Point3f* rawPoints, int32_t n);

// Sets boundsMin and boundsMax from the first pointCount points (pointCount ≥ 1), comparing
// coordinates as ascendingFloatKey does, so that a NaN gives the same box on one thread and two.
void computeBounds(CFaltrixDoc& doc);

// Joins points within a cube of twice pointTolerance around a seed point and rewrites the
// triangles; points must be ordered by x. Updates mergedPointCount, degenerateRemovedByWeld,
// triangleVertices, triangleNormals and triangleCount; sets topologyRecomputed. Does nothing when
// the map cannot be allocated.
void weldPoints(CFaltrixDoc& doc);

}  // namespace faltrix

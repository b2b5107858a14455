// The triangle order of the analysis: triangle boxes and the sort by
// (minimum x, minimum y, minimum z, maximum x, maximum y, maximum z).
#pragma once

#include <cstdint>

#include "model/modelstore.h"

namespace faltrix {

// Sets the six box values of triangles first … last − 1 from their corners.
void computeTriangleBoxes(CFaltrixDoc& doc, int32_t first, int32_t last);

// Computes the six box arrays of the triangleCount triangles and sorts corners, normals and boxes
// ascending by the box key (floats compared as floats, −0.0 equal to +0.0; NaNs as in sortPoints),
// equal boxes by index. Two threads when processorCount ≥ 2 and there are at least 50,000
// triangles; both give the same order.
void orderTriangles(CFaltrixDoc& doc);

}  // namespace faltrix

// The triangle order of the analysis: triangle boxes and the sort by
// (minimum x, minimum y, minimum z, maximum x, maximum y, maximum z).
#pragma once

#include <array>
#include <cstdint>

#include "model/modelstore.h"

namespace faltrix {

// The box of triangle t from its corners: minimum x, y, z, maximum x, y, z.
using TriangleBox = std::array<float, 6>;
TriangleBox triangleBox(const CFaltrixDoc& doc, int32_t t);

// Sets the six box values of triangles first … last − 1 from their corners.
void computeTriangleBoxes(CFaltrixDoc& doc, int32_t first, int32_t last);

// The same for all triangleCount triangles, on two threads from 50,000 triangles on.
void computeAllTriangleBoxes(CFaltrixDoc& doc);

// Sorts corners and normals of the triangleCount triangles ascending by their boxes (floats
// compared as floats, −0.0 equal to +0.0; NaNs as in sortPoints), equal boxes by index; the box
// arrays are left for computeAllTriangleBoxes. Two threads when processorCount ≥ 2 and there are
// at least 50,000 triangles; both give the same order.
void orderTriangles(CFaltrixDoc& doc);

}  // namespace faltrix

// The triangle order of the analysis: triangle boxes and the sort by
// (minimum x, minimum y, minimum z, maximum x, maximum y, maximum z).
#pragma once

#include "model/modelstore.h"

namespace faltrix {

// Computes the six box arrays of the triangleCount triangles and sorts corners, normals and boxes
// ascending by the box key. Two threads when processorCount ≥ 2 and there are at least 50,000
// triangles; both give the same order.
void orderTriangles(CFaltrixDoc& doc);

}  // namespace faltrix

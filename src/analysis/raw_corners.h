// Turns the raw corner list of a reader (three points per facet, triangle t using the raw indices
// 3t, 3t + 1, 3t + 2) into shared, ordered points: exact merge, remap with removal of degenerate
// triangles, bounding box.
#pragma once

#include <cstdint>

#include "model/modelstore.h"

namespace faltrix {

// rawCount ≥ 1 raw points; doc.triangleVertices and doc.triangleNormals hold doc.triangleCount
// facets that refer to them.
void shareRawCorners(CFaltrixDoc& doc, const Point3f* rawPoints, int32_t rawCount);

}  // namespace faltrix

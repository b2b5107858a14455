// The load and analysis algorithms as they were before the fast paths: comparison quicksorts,
// box-run duplicate search, scan-around-a-point neighbour search, breadth-first mesh labels and
// the x-ordered weld scan, the stable comparison sort of the triangle re-sort. The differential
// tests hold the product to exactly these results.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/mass_properties.h"
#include "model/modelstore.h"

namespace faltrix::reference {

// The same contracts as the product functions of the same names.
void shareRawCorners(CFaltrixDoc& doc, const Point3f* rawPoints, int32_t rawCount);
void remapAndRemoveDegenerate(CFaltrixDoc& doc, const std::vector<int32_t>& pointMap);
void analyseGeometry(CFaltrixDoc& doc);
void labelMeshes(CFaltrixDoc& doc);
void weldPoints(CFaltrixDoc& doc);
void resortTriangles(CFaltrixDoc& doc);
MassProperties computeMassProperties(const CFaltrixDoc& doc);

}  // namespace faltrix::reference

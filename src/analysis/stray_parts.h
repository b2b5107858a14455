// Selects the stray parts of a model: isolated triangles and meshes too small to matter.
#pragma once

#include <cstdint>
#include <vector>

#include "model/modelstore.h"

namespace faltrix {

struct StrayPartLimits {
  bool isolated = false;          // every isolated triangle
  int32_t minMeshTriangles = 0;   // meshes of fewer triangles
  double minMeshAreaPercent = 0;  // meshes of less than this share of the model's area, in %
};

// Marks (1) every triangle of a stray part in `marked` (triangleCount bytes) and returns how many
// it marked. Needs the mesh ids of the analysis.
int32_t markStrayParts(const CFaltrixDoc& doc, const StrayPartLimits& limits,
                       std::vector<uint8_t>& marked);

// The area of triangle t, in double precision.
double triangleArea(const CFaltrixDoc& doc, int32_t t);

}  // namespace faltrix

// Triangle topology: degenerate triangles, the triangle order, duplicates, neighbours, meshes,
// isolated triangles, boundary segments and the orientation repair. Always run in this order:
// remapAndRemoveDegenerate (readers, after the exact merge), analyseGeometry, labelMeshes.
#pragma once

#include <cstdint>
#include <vector>

#include "model/modelstore.h"

namespace faltrix {

// The point indices of the corners of triangles firstTriangle … (the next part's firstTriangle or
// triangleCount) − 1: map[corner].
struct CornerMapPart {
  int32_t firstTriangle;
  const int32_t* map;
};

// Rewrites every corner through the map of its part (ascending firstTriangle, the first 0), rotates
// each triangle so that corner 0 is its smallest index and removes triangles with two equal
// indices (counted in degenerateRemovedOnRead) and those a reader left out as kNonFiniteFacet
// (counted in nonfiniteRemovedOnRead; the map is not read for them). Only corners and normals are
// valid before and after.
void remapAndRemoveDegenerate(CFaltrixDoc& doc, const std::vector<CornerMapPart>& parts);

// Triangle order, duplicates (removed when removeDuplicates is set) and the
// neighbour search with edge match codes. Nothing happens for an empty model.
void analyseGeometry(CFaltrixDoc& doc);

// Triangle boxes, mesh ids, isolated triangles, pairing of -2 edges inside a mesh, boundary
// segments and the orientation repair (reversedNormalCount, orientationCorrected).
void labelMeshes(CFaltrixDoc& doc);

}  // namespace faltrix

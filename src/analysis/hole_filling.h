// Patches for the holes of a model: each closed boundary loop fitted to a plane and cut into
// triangles by ear clipping, wound against the loop so that the patch continues the orientation
// of the triangles around it.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/boundary_loops.h"
#include "model/modelstore.h"

namespace faltrix {

struct HolePatches {
  std::vector<Corners> triangles;  // point indices, counter-clockwise from outside
  int32_t filled = 0;              // loops patched
  int32_t leftOpen = 0;            // loops left as they are
};

// Patches every hole of at most `maxEdges` edges (3 … kMaxFaceCorners) as long as `room` new
// triangles allow. A loop that passes a point more than once (two holes sharing a corner) is first
// cut there into holes that pass each point once. Left open, and counted: holes along a
// non-manifold edge, holes longer than the limit or than the room, and holes the ear clipping
// cannot cut completely. Advances an open progress bar per loop.
HolePatches patchHoles(CFaltrixDoc& doc, const BoundaryLoops& loops, int32_t maxEdges,
                       int64_t room);

}  // namespace faltrix

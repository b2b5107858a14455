// The section of the visible triangles with the cut plane: at most one segment per triangle.
#pragma once

#include <vector>

#include "cuts/planar_cut.h"
#include "geom/vector3.h"

namespace faltrix {

class CFaltrixDoc;

struct CutSegment {
  Vec3 a, b;
};

// Segments where the plane of `cut` meets the visible triangles of `doc`; empty without a cut.
// Axis planes examine only triangles whose box spans the plane's coordinate, the plane parallel
// to the view only those whose box straddles it. A triangle touching the plane in a single corner,
// or lying in it, gives no segment. Each segment runs along (plane normal × triangle normal), so on
// a consistently oriented solid the segments chain into loops counter-clockwise around the material
// seen from the kept side (holes clockwise); the crossing of a shared edge has the same bits in
// both of its triangles.
std::vector<CutSegment> cutSegments(const CFaltrixDoc& doc, const PlanarCut& cut);

}  // namespace faltrix

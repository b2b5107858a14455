// Mass properties of the visible model: surface area, enclosed volume (divergence theorem),
// centroid, and whether the visible triangles close a solid.
#pragma once

#include "geom/vector3.h"

namespace faltrix {

class CFaltrixDoc;

// Why the visible model does not close a solid; checked in this order.
enum class OpenReason {
  None,         // closed
  Empty,        // no visible triangle
  Boundary,     // a free edge, an isolated triangle or an edge to a hidden triangle
  SharedEdge,   // an edge shared by three or more triangles (even if paired up)
  Orientation,  // two neighbours run their common edge the same way
};

struct MassProperties {
  double area = 0.0;
  // Enclosed volume, as a positive number also for a model turned inside out; meaningful only
  // when closed. Inner shells (cavities) oriented inwards count negatively.
  double volume = 0.0;
  // Of the volume when closed, else of the surface; the box centre for an empty or flat model.
  Vec3 centroid{};
  OpenReason openReason = OpenReason::Empty;
  bool closed() const { return openReason == OpenReason::None; }
};

// Reads the points, corners, neighbours, match codes and visibility of `doc` after the topology.
// Sums in double with compensation over two fixed halves of the triangles, run on two threads
// when processorCount ≥ 2 and there are at least 50,000 triangles; the halves and their order do
// not depend on the thread count, so one thread and two give the same bits.
MassProperties computeMassProperties(const CFaltrixDoc& doc);

// Why the visible model is open, or OpenReason::None.
OpenReason findOpenReason(const CFaltrixDoc& doc);

}  // namespace faltrix

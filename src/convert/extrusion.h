// The VRML 97 "Extrusion": a cross section swept along a spine, with optional caps.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "convert/primitives.h"
#include "geom/polygon_triangulation.h"

namespace faltrix {

// Most spine, orientation and scale entries, and most cross-section points.
inline constexpr std::size_t kMaxExtrusionList = 5000;
inline constexpr std::size_t kMaxCrossSection = 1000;

struct ExtrusionShape {
  std::vector<std::array<double, 3>> spine;
  std::vector<std::array<double, 2>> crossSection;  // (x, z)
  std::vector<std::array<double, 4>> orientation;   // axis and angle
  std::vector<std::array<double, 2>> scale;
  bool beginCap = true;
  bool endCap = true;
};

// Writes the sides (two facets per cross-section edge and spine segment, degenerate ones left
// out) and the caps, which are cut once with the polygon triangulation.
void writeExtrusion(const ExtrusionShape& shape, ShapeOutput out,
                    PolygonTriangulator& triangulator);

}  // namespace faltrix

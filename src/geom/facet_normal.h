// The unit normal of a facet from its corners, computed in double precision.
#pragma once

#include <array>
#include <cmath>

namespace faltrix {

// Sets `normal` to (b − a) × (c − a) scaled to unit length and returns true; when the corners
// span no area, sets the zero vector and returns false. Inline: readers call it for every facet
// that comes without a normal.
inline bool facetNormal(const std::array<float, 3>& a, const std::array<float, 3>& b,
                        const std::array<float, 3>& c, std::array<float, 3>& normal) {
  const double ux = double(b[0]) - a[0], uy = double(b[1]) - a[1], uz = double(b[2]) - a[2];
  const double vx = double(c[0]) - a[0], vy = double(c[1]) - a[1], vz = double(c[2]) - a[2];
  double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double squared = nx * nx + ny * ny + nz * nz;
  const bool hasArea = squared > 0.0;
  if (hasArea) {
    const double length = std::sqrt(squared);
    nx /= length;
    ny /= length;
    nz /= length;
  }
  normal = {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
  return hasArea;
}

}  // namespace faltrix

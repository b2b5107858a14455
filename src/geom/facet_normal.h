// The unit normal of a facet from its corners, computed in double precision.
#pragma once

#include <array>

namespace faltrix {

// Sets `normal` to (b − a) × (c − a) scaled to unit length and returns true; when the corners
// span no area, sets the zero vector and returns false.
bool facetNormal(const std::array<float, 3>& a, const std::array<float, 3>& b,
                 const std::array<float, 3>& c, std::array<float, 3>& normal);

}  // namespace faltrix

// The VRML 97 "ElevationGrid": a height field over the x-z plane.
#pragma once

#include <cstddef>

#include "convert/primitives.h"

namespace faltrix {

struct ElevationGrid {
  long xDimension = 0;
  long zDimension = 0;
  double xSpacing = 1;
  double zSpacing = 1;
  const double* heights = nullptr;  // row after row of xDimension heights
  std::size_t heightCount = 0;      // heights beyond it count as 0
};

// Most grid points: the capacity of the height store.
inline constexpr long long kMaxGridPoints = 40'000'000;

// Writes 2 (nx − 1)(nz − 1) facets, each cell cut along its longer diagonal (on a tie along
// P(i+1)–Q(i)). Nothing is written unless both dimensions exceed 1. False when the grid has
// more points than the height store holds.
bool writeElevationGrid(const ElevationGrid& grid, ShapeOutput out);

}  // namespace faltrix

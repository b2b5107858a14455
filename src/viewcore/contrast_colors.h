// Automatic colours that stand out against a background and an object colour.
#pragma once

#include <vector>

#include "viewcore/viewsettings.h"

namespace faltrix {

inline constexpr int MaxContrastColors = 80;

// Up to n (1 … 80; any other n gives none) colours distinct from a, b, black, white and each
// other, in the order found. The search rotates candidate points in RGB space about axes between
// colours already found; it gives up after 10 fruitless passes in a row, and after
// MaxContrastPasses passes in all (returning what it has).
std::vector<ColorRef> computeContrastColors(ColorRef a, ColorRef b, int n);

inline constexpr int MaxContrastPasses = 1000;

// True when c lies within the closeness test of reference: each channel differs by less than 64,
// red and green together by less than 144, all three together by less than 144.
bool tooCloseColor(ColorRef c, ColorRef reference);

}  // namespace faltrix

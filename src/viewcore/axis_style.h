// Colours and line pattern of the axis system.
#pragma once

#include <array>
#include <cstdint>

#include "viewcore/viewsettings.h"

namespace faltrix {

// The colours of the X, Y and Z axes for `axisStyle` (0 arrows, 1 solid, 2 dashed lines),
// `axisColorMode` (0 coloured, 1 white) and `brightColors`.
std::array<ColorFloats, 3> axisColors(int style, int colorMode, bool bright);

// The line stipple pattern: dashed 0xF00F for style 2, else solid 0xFFFF.
uint16_t axisStipple(int style);

// Radius of the arrow cone's base for an axis of length L: 0.1 L × tan 15°; the shaft has a third.
double axisConeRadius(double length);

}  // namespace faltrix

// The fixed-function state that the view settings control: clear colour, depth test, blending,
// smoothing, widths, shading, lighting and polygon mode, and the object colour. Needs a current
// OpenGL context.
#pragma once

#include "viewcore/viewsettings.h"

namespace faltrix {

void applyGlState(const ViewSettings& settings);
// The current colour := the object colour, with alpha 0.2 when the settings ask for transparency.
void setObjectColour(const ViewSettings& settings);
// A line width, widened by half under polygon smoothing in fill mode.
float smoothingWidth(const ViewSettings& settings, int width);

}  // namespace faltrix

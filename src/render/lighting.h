// Light 0 and the materials of the model: the standard light of the overlays, the settings'
// light and material (or the default material driven by the current colour), and the halved
// material of the translucent model. Needs a current OpenGL context.
#pragma once

#include <array>

#include "geom/vector3.h"
#include "viewcore/camera.h"
#include "viewcore/viewsettings.h"

namespace faltrix {

using LightPosition = std::array<float, 4>;  // x, y, z, 1: a positional light

// Behind the eye along the view direction (10 axis lengths); unless the settings ask for a
// headlight, also above left, so that the faces of a box differ.
LightPosition lightPosition(const OglView& camera, const FrameSetup& frame,
                            const ViewSettings& settings, double axisLength);
// Light 0 at `position` with the light's colours; two-sided lighting on.
void setLight(const LightPosition& position, const LightRecord& light);
// With `useMaterial` and an active material: that material, colour material off. Else the default
// material with the current colour driving ambient and diffuse. Back faces get the settings'
// back emission in both cases.
void applyMaterial(const ViewSettings& settings, bool useMaterial);
// The material of applyMaterial(true) with ambient, diffuse and specular halved and the back
// emission tripled: the translucent model.
void applyTranslucentMaterial(const ViewSettings& settings);

}  // namespace faltrix

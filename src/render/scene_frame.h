// The frame of the model picture, in the order the view draws it: matrices and state, the lit
// model, the edges over it and the translucent model. The view puts its own layers (cut plane,
// normals, boundary segments, overlays) between these steps; a picture without a window calls
// the same steps alone. Needs a current OpenGL context.
#pragma once

#include "render/lighting.h"
#include "render/model_mesh.h"
#include "viewcore/camera.h"
#include "viewcore/viewsettings.h"

namespace faltrix {

struct SceneFrame {
  FrameSetup frame;     // the matrices' inputs, for picking and unprojecting
  LightPosition light;  // where light 0 stands in this frame
};

// Clears colour and depth, loads the camera's matrices and viewport, applies the settings' state,
// places the light, sets polygon offset and culling, and leaves the model's light, material and
// colour set for drawSolidModel().
SceneFrame beginSceneFrame(OglView& camera, const ViewSettings& settings, double axisLength);
// The lit model (a sampled mesh also with its corners as points), then back to the default
// material and the standard light of the overlays.
void drawSolidModel(const ModelMesh& mesh, const ViewSettings& settings, const SceneFrame& scene);
// The edges of the triangles over the shaded model, in the boundary colour (the settings'
// wireframe overlay; nothing while it is off).
void drawModelEdges(const ModelMesh& mesh, const ViewSettings& settings);
// The model once more, translucent with the material's halved colours, clipped by whatever clip
// plane the caller has set.
void drawTranslucentModel(const ModelMesh& mesh, const ViewSettings& settings,
                          const SceneFrame& scene);
// The colour of a tracked colour as the settings show it: automatic or the user's.
const ColorFloats& shownColor(const TrackedColor& color, int automatic);

}  // namespace faltrix

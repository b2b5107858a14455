/*
 * Draws the model frame in fixed steps that share GL state. beginSceneFrame clears, loads matrices
 * and state, and leaves the model's light, material and colour current. drawSolidModel,
 * drawModelEdges and drawTranslucentModel each draw the mesh and then put back the default
 * material, the standard light, or the settings' culling, polygon mode and colour, so the caller's
 * layers between steps find the overlay state. SceneFrame carries the light position, so later
 * steps set light 0 again without recomputing it.
 */
#include "render/scene_frame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/gl_state.h"

namespace faltrix {

namespace {

void loadMatrices(const FrameSetup& f) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (f.perspective)
    gluPerspective(f.fov, f.aspect, f.nearPlane, f.farPlane);
  else
    glOrtho(f.left, f.right, f.bottom, f.top, f.nearPlane, f.farPlane);
  glViewport(f.viewportLeft, f.viewportBottom, f.viewportWidth, f.viewportHeight);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(f.eye[0], f.eye[1], f.eye[2], f.target[0], f.target[1], f.target[2], f.up[0], f.up[1],
            f.up[2]);
}

void setCulling(const ViewSettings& settings) {
  if (settings.showBackfaces) {
    glDisable(GL_CULL_FACE);
  } else {
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
  }
}

}  // namespace

SceneFrame beginSceneFrame(OglView& camera, const ViewSettings& settings, double axisLength) {
  applyMaterial(settings, false);
  SceneFrame scene;
  scene.frame = camera.setupFrame();
  const ColorFloats& bg = settings.backgroundColorFloats;
  // The background is cleared with alpha 0.
  glClearColor(bg[0], bg[1], bg[2], 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  loadMatrices(scene.frame);
  applyGlState(settings);

  scene.light = lightPosition(camera, scene.frame, settings, axisLength);
  const Vec3& d = camera.viewDir();
  // A current normal facing the eye, used by any vertex drawn later without a normal of its own.
  glNormal3f(float(-d[0]), float(-d[1]), float(-d[2]));
  // The standard light first; the settings' light replaces it below, once the object colour is
  // set.
  setLight(scene.light, LightRecord{});
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes filled polygons slightly back in depth, so that lines drawn over them pass the depth
  // test.
  glPolygonOffset(1.0f, 1.0f);
  setCulling(settings);

  setObjectColour(settings);
  setLight(scene.light, settings.light);
  applyMaterial(settings, true);
  return scene;
}

void drawSolidModel(const ModelMesh& mesh, const ViewSettings& settings, const SceneFrame& scene) {
  mesh.draw();
  // On a sampled mesh, the corners drawn as points cover the places of left-out small triangles.
  if (mesh.sampled()) mesh.drawCorners();
  applyMaterial(settings, false);
  setLight(scene.light, LightRecord{});
}

void drawModelEdges(const ModelMesh& mesh, const ViewSettings& settings) {
  if (!settings.wireframeOverlay || mesh.empty()) return;
  glLineWidth(smoothingWidth(settings, settings.edgeWidth));
  const ColorFloats& c = shownColor(settings.boundaryColor, settings.boundaryColorsAuto);
  glColor3f(c[0], c[1], c[2]);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  // Back faces are culled for the edges whatever showBackfaces says; setCulling then restores the
  // setting.
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  mesh.draw();
  setCulling(settings);
  // Polygon mode goes back to what the settings' wireframe flag asks for.
  glPolygonMode(GL_FRONT_AND_BACK, settings.wireframe ? GL_LINE : GL_FILL);
  glLineWidth(smoothingWidth(settings, settings.lineWidth));
  setObjectColour(settings);
}

void drawTranslucentModel(const ModelMesh& mesh, const ViewSettings& settings,
                          const SceneFrame& scene) {
  if (mesh.empty()) return;
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 1.0f);
  const ColorFloats& o = settings.objectColorFloats;
  // The object colour at alpha 0.2 for the translucent pass.
  glColor4f(o[0], o[1], o[2], 0.2f);
  setLight(scene.light, settings.light);
  applyTranslucentMaterial(settings);
  mesh.draw();
  setObjectColour(settings);
  applyMaterial(settings, false);
  setLight(scene.light, LightRecord{});
  glDisable(GL_POLYGON_OFFSET_FILL);
}

const ColorFloats& shownColor(const TrackedColor& color, int automatic) {
  return automatic ? color.autoFloats : color.userFloats;
}

}  // namespace faltrix

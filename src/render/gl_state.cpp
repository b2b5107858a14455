/*
 * Sets OpenGL's fixed-function state from the view settings, and supplies the object colour and
 * the widened line widths that go with that state. Every call needs a current context. The 0.2
 * alpha from setObjectColour only shows because applyGlState enables blending.
 */
#include "render/gl_state.h"

#include <GL/gl.h>

namespace faltrix {

void applyGlState(const ViewSettings& settings) {
  const ColorFloats& bg = settings.backgroundColorFloats;
  glClearColor(bg[0], bg[1], bg[2], 0.0f);
  glClearDepth(1.0);
  glEnable(GL_LIGHT0);
  glEnable(GL_DEPTH_TEST);
  // LEQUAL lets a later pass drawn at the same depth as earlier geometry still pass the depth
  // test.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The polygon mode is chosen first because the smoothed line width depends on it.
  const GLenum polygonMode = settings.wireframe ? GL_LINE : GL_FILL;
  if (settings.polygonSmoothing) {
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    // Smoothing widens lines by half in fill mode only, but points in both modes.
    glLineWidth(settings.lineWidth * (polygonMode == GL_FILL ? 1.5f : 1.0f));
    glPointSize(settings.pointSize * 1.5f);
  } else {
    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glLineWidth(static_cast<float>(settings.lineWidth));
    glPointSize(static_cast<float>(settings.pointSize));
  }
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glShadeModel(settings.colorSmoothing ? GL_SMOOTH : GL_FLAT);
  if (settings.colorShading)
    glEnable(GL_LIGHTING);
  else
    glDisable(GL_LIGHTING);
  glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
}

void setObjectColour(const ViewSettings& settings) {
  const ColorFloats& c = settings.objectColorFloats;
  // Alpha 0.2 blends through the SRC_ALPHA / ONE_MINUS_SRC_ALPHA function set in applyGlState.
  if (settings.transparency)
    glColor4f(c[0], c[1], c[2], 0.2f);
  else
    glColor3f(c[0], c[1], c[2]);
}

float smoothingWidth(const ViewSettings& settings, int width) {
  // Same rule as applyGlState's line width: a width of 2 becomes 3 only when smoothing in fill
  // mode.
  const bool widen = settings.polygonSmoothing && !settings.wireframe;
  return static_cast<float>(width) * (widen ? 1.5f : 1.0f);
}

}  // namespace faltrix

// OglView: the camera of the 3D view. Eye, target and view frame, the orthographic window and the
// field of view, the viewport and the model boxes that the standard views fit. Pure math: the view
// turns frameSetup() into OpenGL matrices.
#pragma once

#include <array>

#include "geom/vector3.h"

namespace faltrix {

// Everything a frame needs to load its matrices.
struct FrameSetup {
  Vec3 eye, target, up;
  bool perspective = false;
  double fov = 30.0, aspect = 1.0;                    // perspective
  double left = -1, right = 1, bottom = -1, top = 1;  // orthographic window
  double nearPlane = 0.1, farPlane = 100.0;
  int viewportLeft = 0, viewportBottom = 0, viewportWidth = 1, viewportHeight = 1;
};

class OglView {
 public:
  // A type outside 1 … 7 becomes 1 (top).
  explicit OglView(int initialViewType = 1);

  // 1 top, 2 bottom, 3 left, 4 right, 5 front, 6 back, 7 iso; others are ignored.
  void setStandardView(int type);
  void setViewport(int left, int right, int top, int bottom);
  void setBaseFov(double degrees);  // ignored outside (0, 180)
  void setPerspective(bool on) { perspective_ = on; }
  void setSpeeds(int zoomSpeed, int rotationSpeed);
  void setModelBox(const Vec3& min, const Vec3& max);
  // The model changed in place (a transformation): takes the new box without moving the picture.
  // The window and zoom stay, the target moves only along the view direction, and the field of
  // view follows the eye's new distance; the view becomes a free one (type 8).
  void setModelBoxKeepView(const Vec3& min, const Vec3& max);
  void setCentreBox(const Vec3& min, const Vec3& max);

  // Frame set-up: refits when pending, applies the zoom and returns the matrices' inputs.
  FrameSetup setupFrame();

  const Vec3& viewDir() const { return viewDir_; }
  const Vec3& up() const { return up_; }
  const Vec3& right() const { return right_; }

 private:
  void applyStandardOrientation();
  void fitModelBox();
  std::array<Vec3, 8> corners(const Vec3& min, const Vec3& max) const;

  int viewportLeft_ = 0, viewportRight_ = 1024, viewportBottom_ = 0, viewportTop_ = 768;
  double aspect_ = 1024.0 / 768.0;
  int viewType_ = 1;
  bool refitPending_ = true;
  bool zoomChanged_ = false;
  bool perspective_ = false;
  Vec3 eye_{0, 0, 1}, target_{0, 0, 0}, up_{0, 1, 0}, right_{1, 0, 0}, viewDir_{0, 0, -1};
  double eyeDistance_ = 1.0;
  std::array<double, 4> baseWindow_{-1, 1, -1, 1}, window_{-1, 1, -1, 1};
  double zoom_ = 1.0;
  double baseFov_ = 30.0, fov_ = 30.0, tanHalfFov_;
  double zoomStep_ = 0.9, rotationGain_ = 12.0;
  Vec3 modelMin_{0, 0, 0}, modelMax_{100, 100, 100};
  Vec3 centreMin_{-1e20, -1e20, -1e20}, centreMax_{1e20, 1e20, 1e20};
  Vec3 geometryCentre_{0, 0, 0};
};

// The camera boxes of a model with bounding box (min, max): the centre box (the model enlarged by
// 10 %) and the model box that also holds the origin and the axis tips. axisLength is 0.3 × the
// largest extent.
struct ModelBoxes {
  Vec3 centreMin, centreMax, modelMin, modelMax;
  double axisLength;
};
ModelBoxes modelBoxesFor(const Vec3& min, const Vec3& max);

}  // namespace faltrix

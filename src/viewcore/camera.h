// OglView: the camera of the 3D view. Eye, target and view frame, the orthographic window and the
// field of view, the viewport and the model boxes that the standard views fit, and the interactive
// pan, trackball rotation and zoom fed by mouse, wheel and keys. Pure math: the view turns
// setupFrame() into OpenGL matrices.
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
  // A box that must lie between the near and far planes besides the model box, without taking
  // part in the fit: the coordinate grid with its labels behind the model.
  void setDepthBox(const Vec3& min, const Vec3& max);
  // True when every corner of the box lies inside the picture of the current frame.
  bool showsBox(const Vec3& min, const Vec3& max) const;
  // The box that zoomAll() fits; its centre is the default rotation centre.
  void setCentreBox(const Vec3& min, const Vec3& max);

  // --- Camera operations ---
  // Fits the centre box with the current orientation (nothing while the box is empty).
  void zoomAll();
  // Multiplies the zoom (smaller is closer); factors of 0 or less are ignored.
  void zoomBy(double factor);
  // Rotation centre: 0 the geometry centre, 1 a point, 2 an axis through p1 along `direction`
  // (flipped to point along up; p2 is kept for the marker).
  void setRotationPoint(const Vec3& p);
  void setRotationAxis(const Vec3& p1, const Vec3& p2, const Vec3& direction);
  void clearRotationMode() { rotationMode_ = 0; }
  // Returns the rotation mode and its point(s) and axis for the marker.
  int rotationMarker(Vec3& p1, Vec3& p2, Vec3& axis) const;
  void setTarget(const Vec3& p);
  // Turns the camera about its target so that viewDir becomes v (or −v, whichever is nearer).
  void alignViewDirection(Vec3 v);
  // Moves eye and target across the view so that the line of sight passes through p (the answer
  // to a centre request: the view unprojects the depth under the press position).
  void centreOn(const Vec3& p);

  // --- Input (client pixels, y downwards) ---
  // button 1 left, 2 right, 3 middle (no effect); action 1 press, 0 release, 2 double click. Left
  // press with Shift held requests centring, otherwise starts a pan; right press starts the
  // trackball; left double click runs zoomAll().
  void mouseButton(int button, int action, int x, int y);
  void mouseMove(bool left, bool right, bool middle, int x, int y);
  // Zooms in by the zoom step per forward notch, out by its inverse per backward notch.
  void wheel(int notches);
  // wheel(), keeping the model point under the cursor (x, y) where it is.
  void wheelAt(int notches, int x, int y);
  // Virtual-key codes (view/virtual_keys.h). PageUp/PageDown zoom, Insert runs zoomAll(); any
  // key release ends a running drag.
  void keyDown(int vk);
  void keyUp(int vk);
  // Mirrors a modifier the window saw outside a key message, without the key's actions.
  void setKeyState(int vk, bool down);
  bool keyHeld(int vk) const { return vk >= 0 && vk < 256 && keys_[vk] != 0; }

  // Frame set-up: refits when pending, applies zoom, pan and rotation and returns the matrices'
  // inputs.
  FrameSetup setupFrame();

  const Vec3& eye() const { return eye_; }
  const Vec3& target() const { return target_; }
  const Vec3& viewDir() const { return viewDir_; }
  const Vec3& up() const { return up_; }
  const Vec3& right() const { return right_; }
  double zoom() const { return zoom_; }
  double eyeDistance() const { return eyeDistance_; }
  int viewType() const { return viewType_; }
  int rotationMode() const { return rotationMode_; }
  bool centreRequested() const { return centreRequest_; }
  // The press position of the centre request, window pixels with y upwards.
  int centreX() const { return panPress_[0]; }
  int centreY() const { return panPress_[1]; }
  int viewportWidth() const { return viewportRight_ - viewportLeft_; }
  int viewportHeight() const { return viewportTop_ - viewportBottom_; }

 private:
  void applyStandardOrientation();
  void fitBox(const Vec3& min, const Vec3& max);
  void commitSaved();
  void applyPan();
  void applyRotation();
  Vec3 arcballPoint(int px, int py) const;
  std::array<Vec3, 8> corners(const Vec3& min, const Vec3& max) const;

  int viewportLeft_ = 0, viewportRight_ = 1024, viewportBottom_ = 0, viewportTop_ = 768;
  double aspect_ = 1024.0 / 768.0;
  int viewType_ = 1;
  bool refitPending_ = true;
  bool zoomChanged_ = false;
  bool perspective_ = false;
  Vec3 eye_{0, 0, 1}, target_{0, 0, 0}, up_{0, 1, 0}, right_{1, 0, 0}, viewDir_{0, 0, -1};
  double eyeDistance_ = 1.0;
  Vec3 savedEye_{0, 0, 1}, savedTarget_{0, 0, 0}, savedUp_{0, 1, 0}, savedRight_{1, 0, 0},
      savedViewDir_{0, 0, -1};
  std::array<double, 4> baseWindow_{-1, 1, -1, 1}, window_{-1, 1, -1, 1};
  double zoom_ = 1.0;
  double baseFov_ = 30.0, fov_ = 30.0, tanHalfFov_;
  double zoomStep_ = 0.9, rotationGain_ = 12.0;
  Vec3 modelMin_{0, 0, 0}, modelMax_{100, 100, 100};
  Vec3 depthMin_{0, 0, 0}, depthMax_{0, 0, 0};
  Vec3 centreMin_{1e20, 1e20, 1e20}, centreMax_{-1e20, -1e20, -1e20};  // empty
  Vec3 geometryCentre_{0, 0, 0};
  int rotationMode_ = 0;
  Vec3 rotationPoint_{0, 0, 0}, axisPoint2_{0, 0, 0}, rotationAxis_{0, 0, 1};
  std::array<double, 2> axisScreenDir_{1, 0};
  // Drags: 0 idle, 1 dragging, 2 release pending (committed by the next frame).
  int panState_ = 0, rotateState_ = 0;
  bool centreRequest_ = false;
  std::array<int, 2> panPress_{0, 0}, panNow_{0, 0};        // viewport pixels, y upwards
  std::array<int, 2> rotatePress_{0, 0}, rotateNow_{0, 0};  // from the viewport centre
  Vec3 arcballStart_{0, 0, 1}, arcballNow_{0, 0, 1};
  std::array<unsigned char, 256> keys_{};
};

// The camera boxes of a model with bounding box (min, max): the centre box (the model enlarged by
// 10 %) and the model box that also holds the origin and the axis tips, unless that would make it
// more than three times as large as the model (a part far from the origin would shrink to a
// speck): then the model box is the centre box. axisLength is 0.3 × the largest extent.
struct ModelBoxes {
  Vec3 centreMin, centreMax, modelMin, modelMax;
  double axisLength;
};
ModelBoxes modelBoxesFor(const Vec3& min, const Vec3& max);

// Gives the camera the boxes of a model with bounding box (min, max) and returns the axis length.
// The view is fitted anew, or with `keepView` (after a transformation) as placeTransformedModel
// without `refit`.
double placeModel(OglView& camera, const Vec3& min, const Vec3& max, bool keepView);

struct TransformedPlacement {
  double axisLength;
  bool refitted;  // the model was fitted anew (zoomAll)
};
// Gives the camera the boxes of a model changed in place: the picture stays where it was unless
// the model no longer fits in it, or `refit` asks for it; then the model is fitted anew in the
// current direction.
TransformedPlacement placeTransformedModel(OglView& camera, const Vec3& min, const Vec3& max,
                                           bool refit);

}  // namespace faltrix

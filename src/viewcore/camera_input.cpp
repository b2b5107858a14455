// OglView: interactive pan, trackball rotation, zoom, rotation centres and alignment.
#include <cmath>

#include "geom/rotation.h"
#include "viewcore/camera.h"
#include "viewcore/virtual_keys.h"

namespace faltrix {
namespace {

Vec3 along(const Vec3& p, const Vec3& d, double s) {
  return {p[0] + d[0] * s, p[1] + d[1] * s, p[2] + d[2] * s};
}

}  // namespace

// Does nothing while any axis has min above max; otherwise centres on the box, e.g. min (0,0,0)
// and max (10,4,2) put the target at (5,2,1).
void OglView::zoomAll() {
  for (int i = 0; i < 3; ++i)
    if (centreMin_[i] > centreMax_[i]) return;
  for (int i = 0; i < 3; ++i) target_[i] = (centreMin_[i] + centreMax_[i]) / 2;
  fitBox(centreMin_, centreMax_);
}

void OglView::zoomBy(double factor) {
  // The negated test also turns away NaN.
  if (!(factor > 0.0)) return;
  zoom_ *= factor;
  zoomChanged_ = true;
}

void OglView::setRotationPoint(const Vec3& p) {
  rotationMode_ = 1;
  rotationPoint_ = p;
}

void OglView::setRotationAxis(const Vec3& p1, const Vec3& p2, const Vec3& direction) {
  rotationMode_ = 2;
  rotationPoint_ = p1;
  axisPoint2_ = p2;
  rotationAxis_ = dot(direction, up_) < 0 ? negated(direction) : direction;
  const double a = dot(rotationAxis_, up_), b = dot(rotationAxis_, right_);
  const double length = std::hypot(a, b);
  // (b, a) is the axis as seen on screen and (a, -b) is perpendicular to it, so applyRotation
  // turns most for drags across the axis: an axis along up_ gives (1, 0), which means horizontal
  // drags. An axis along the view gives (0, 0), and drags then do nothing.
  axisScreenDir_ =
      length > 0 ? std::array<double, 2>{a / length, -b / length} : std::array<double, 2>{0, 0};
}

int OglView::rotationMarker(Vec3& p1, Vec3& p2, Vec3& axis) const {
  p1 = rotationPoint_;
  p2 = axisPoint2_;
  axis = rotationAxis_;
  return rotationMode_;
}

// Both copies move, so the next pan or rotation starts here.
void OglView::setTarget(const Vec3& p) {
  target_ = savedTarget_ = p;
}

void OglView::alignViewDirection(Vec3 v) {
  // A zero v, a turn under 0.01° or a failed cross product leaves the view unchanged; the flip
  // keeps the turn at 90° or less.
  if (dot(v, viewDir_) < 0) v = negated(v);
  if (!normalise(v)) return;
  const double angle = angleDegrees(viewDir_, v);
  if (angle < 0.01) return;
  Vec3 axis;
  if (!cross(viewDir_, v, axis, true)) return;
  up_ = Rotation({0, 0, 0}, axis, angle).rotateDirection(savedUp_);
  viewDir_ = v;
  // Right is derived again, then up, so up ends exactly perpendicular to the new view.
  cross(viewDir_, up_, right_, true);
  cross(right_, viewDir_, up_, true);
  eye_ = along(target_, viewDir_, -eyeDistance_);
  commitSaved();
  viewType_ = 8;
  rotationMode_ = 0;
}

void OglView::centreOn(const Vec3& p) {
  centreRequest_ = false;
  // shift is p minus its foot on the view line, so target and eye move only sideways: target
  // (0,0,0), view (0,0,1) and p (3,4,10) give a shift of (3,4,0).
  const double d = dot(difference(p, target_), viewDir_);
  const Vec3 shift = difference(p, along(target_, viewDir_, d));
  target_ = along(target_, shift, 1.0);
  eye_ = along(eye_, shift, 1.0);
  savedTarget_ = target_;
  savedEye_ = eye_;
}

void OglView::mouseButton(int button, int action, int x, int y) {
  const std::array<int, 2> up{x, viewportHeight() - y};
  if (button == 1) {
    if (action == 1) {
      panPress_ = panNow_ = up;
      if (keyHeld(vk::Shift))
        centreRequest_ = true;
      else
        panState_ = 1;
    } else if (action == 0) {
      // States are 0 idle, 1 dragging, and 2 released and waiting for applyPan to commit; a stray
      // release is ignored.
      if (panState_ == 1) panState_ = 2;
    } else if (action == 2) {
      zoomAll();
    }
  } else if (button == 2) {
    if (action == 1) {
      // Positions are measured from the viewport centre; the two arcball points start equal, so
      // the first turn is zero.
      rotatePress_ = rotateNow_ = {up[0] - viewportWidth() / 2, up[1] - viewportHeight() / 2};
      arcballStart_ = arcballNow_ = arcballPoint(rotatePress_[0], rotatePress_[1]);
      rotateState_ = 1;
    } else if (action == 0) {
      if (rotateState_ == 1) rotateState_ = 2;
    }
  }
}

void OglView::mouseMove(bool left, bool right, bool, int x, int y) {
  const int yUp = viewportHeight() - y;
  if (left && panState_ == 1) panNow_ = {x, yUp};
  if (right && rotateState_ == 1) {
    rotateNow_ = {x - viewportWidth() / 2, yUp - viewportHeight() / 2};
    arcballNow_ = arcballPoint(rotateNow_[0], rotateNow_[1]);
  }
}

void OglView::wheel(int notches) {
  // With zoomStep_ 1.25, two notches multiply the zoom by 1.5625 and minus two by 0.64.
  if (notches > 0) zoomBy(std::pow(zoomStep_, notches));
  if (notches < 0) zoomBy(std::pow(1.0 / zoomStep_, -notches));
}

void OglView::wheelAt(int notches, int x, int y) {
  const double before = zoom_;
  wheel(notches);
  if (zoom_ == before || viewportWidth() <= 0 || viewportHeight() <= 0) return;
  // The cursor's offset from the target in the window plane, before the zoom; the window is
  // symmetric about the target.
  const double ox =
      (double(x) / viewportWidth() - 0.5) * (baseWindow_[1] - baseWindow_[0]) * before;
  const double oy =
      (0.5 - double(y) / viewportHeight()) * (baseWindow_[3] - baseWindow_[2]) * before;
  // Shifting by keep × offset keeps the point under the cursor still: going from zoom 1 to 0.8
  // gives keep 0.2, so with the cursor 10 units right the view moves 2 to the right.
  const double keep = 1.0 - zoom_ / before;
  target_ = along(along(target_, right_, keep * ox), up_, keep * oy);
  eye_ = along(along(eye_, right_, keep * ox), up_, keep * oy);
  savedTarget_ = target_;
  savedEye_ = eye_;
  viewType_ = 8;
}

void OglView::keyDown(int vk) {
  if (vk == vk::PageUp) zoomBy(zoomStep_);
  if (vk == vk::PageDown) zoomBy(1.0 / zoomStep_);
  if (vk == vk::Insert) zoomAll();
  setKeyState(vk, true);
}

void OglView::keyUp(int vk) {
  setKeyState(vk, false);
  // Any key release ends a running drag, as a button release does.
  if (panState_ == 1) panState_ = 2;
  if (rotateState_ == 1) rotateState_ = 2;
}

void OglView::setKeyState(int vk, bool down) {
  if (vk >= 0 && vk < 256) keys_[vk] = down ? 1 : 0;
}

Vec3 OglView::arcballPoint(int px, int py) const {
  const double r = window_[1], t = window_[3];
  const int halfWidth = viewportWidth() / 2 > 0 ? viewportWidth() / 2 : 1;
  // The sphere's radius is 4·√(r² + t²), and points beyond it go onto the rim with z = 0: with r =
  // t = 1, (8, 0) becomes (√32, 0, 0).
  const double radiusSquared = 16.0 * (r * r + t * t);
  double x = px * r / halfWidth, y = py * r / halfWidth;
  const double planar = x * x + y * y;
  if (planar < radiusSquared) return {x, y, std::sqrt(radiusSquared - planar)};
  const double s = std::sqrt(radiusSquared / planar);
  x *= s;
  y *= s;
  return {x, y, 0.0};
}

void OglView::applyPan() {
  // The offset is measured from the press and applied to the saved pose, so repeated calls during
  // a drag do not accumulate.
  const double a = double(panNow_[0] - panPress_[0]) / viewportWidth() * (window_[1] - window_[0]);
  const double b = double(panNow_[1] - panPress_[1]) / viewportHeight() * (window_[2] - window_[3]);
  target_ = along(along(savedTarget_, right_, -a), up_, b);
  eye_ = along(along(savedEye_, right_, -a), up_, b);
  viewType_ = 8;
  if (panState_ == 2) {
    savedEye_ = eye_;
    savedTarget_ = target_;
    panPress_ = panNow_;
    panState_ = 0;
  }
}

void OglView::applyRotation() {
  // A turn under 0.5°, or parallel arcball points, changes nothing.
  double angle = angleDegrees(arcballStart_, arcballNow_) * rotationGain_;
  Vec3 viewAxis;
  if (angle > 0.5 && cross(arcballNow_, arcballStart_, viewAxis, true)) {
    Vec3 axis;
    // Screen z points towards the viewer, hence the minus on the view direction.
    for (int i = 0; i < 3; ++i)
      axis[i] =
          viewAxis[0] * savedRight_[i] + viewAxis[1] * savedUp_[i] - viewAxis[2] * savedViewDir_[i];
    if (rotationMode_ == 2) {
      axis = rotationAxis_;
      double ux = rotateNow_[0] - rotatePress_[0], uy = rotateNow_[1] - rotatePress_[1];
      const double length = std::hypot(ux, uy);
      ux = length > 0 ? ux / length : 0.0;
      uy = length > 0 ? uy / length : 0.0;
      // The fixed axis stays; the size and sign of the turn come from how far the drag lies across
      // that axis.
      angle *= -(ux * axisScreenDir_[0] + uy * axisScreenDir_[1]);
    }
    const Rotation rotation(rotationMode_ == 0 ? geometryCentre_ : rotationPoint_, axis, angle);
    target_ = rotation.rotatePoint(savedTarget_);
    up_ = rotation.rotateDirection(savedUp_);
    viewDir_ = rotation.rotateDirection(savedViewDir_);
    normalise(viewDir_);
    cross(viewDir_, up_, right_, true);
    cross(right_, viewDir_, up_, true);
    eye_ = along(target_, viewDir_, -eyeDistance_);
    viewType_ = 8;
  }
  // The release is committed even when the angle was too small to turn.
  if (rotateState_ == 2) {
    commitSaved();
    rotatePress_ = rotateNow_;
    arcballStart_ = arcballNow_;
    rotateState_ = 0;
  }
}

}  // namespace faltrix

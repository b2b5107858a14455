/*
 * Holds the camera pose and projection and derives them lazily. The setters for view type,
 * viewport, field of view and model box mostly just flag refitPending_ or zoomChanged_.
 * setupFrame() then orients, fits, rescales by the zoom, applies pending pan and rotation and
 * packs a FrameSetup. The free functions turn a model's bounding box into the camera's boxes.
 */
#include "viewcore/camera.h"

#include <algorithm>
#include <cmath>

#include "viewcore/grid_layout.h"

namespace faltrix {
namespace {

// Halves an angle in degrees and converts it through kDegreesPerRadian, so 30 degrees gives about
// 0.268.
double tanHalf(double degrees) {
  return std::tan(degrees / 2.0 / kDegreesPerRadian);
}

Vec3 add(const Vec3& a, const Vec3& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Vec3 scaled(const Vec3& a, double s) {
  return {a[0] * s, a[1] * s, a[2] * s};
}

}  // namespace

OglView::OglView(int initialViewType)
    : viewType_(initialViewType >= 1 && initialViewType <= 7 ? initialViewType : 1),
      tanHalfFov_(tanHalf(30.0)) {}

// Resets zoom and field of view and flags a refit; the orientation itself is applied by the next
// setupFrame().
void OglView::setStandardView(int type) {
  if (type < 1 || type > 7) return;
  fov_ = baseFov_;
  tanHalfFov_ = tanHalf(baseFov_);
  zoom_ = 1.0;
  viewType_ = type;
  rotationMode_ = 0;
  refitPending_ = true;
  zoomChanged_ = false;
}

void OglView::setViewport(int left, int right, int top, int bottom) {
  if (left != viewportLeft_ || right != viewportRight_ || top != viewportTop_ ||
      bottom != viewportBottom_) {
    refitPending_ = true;
    zoomChanged_ = true;
  }
  viewportLeft_ = left;
  viewportRight_ = right;
  viewportTop_ = top;
  viewportBottom_ = bottom;
  // The aspect guards a zero or negative height: 1024 × 768 gives 1.333, and a height of 0 gives
  // 1.
  const int height = top - bottom;
  aspect_ = height <= 0 ? 1.0 : double(right - left) / height;
}

// fov_ takes the new base even when the value is unchanged; only a different value also resets the
// zoom and flags a refit.
void OglView::setBaseFov(double degrees) {
  if (degrees <= 0.0 || degrees >= 180.0) return;
  if (degrees != baseFov_) {
    refitPending_ = true;
    zoom_ = 1.0;
  }
  baseFov_ = fov_ = degrees;
  tanHalfFov_ = tanHalf(degrees);
}

void OglView::setSpeeds(int zoomSpeed, int rotationSpeed) {
  zoomStep_ = zoomSpeed == 1 ? 0.9 : zoomSpeed == 2 ? 0.85 : 0.95;
  rotationGain_ = rotationSpeed == 1 ? 12.0 : rotationSpeed == 2 ? 24.0 : 6.0;
}

void OglView::setModelBox(const Vec3& min, const Vec3& max) {
  for (int i = 0; i < 3; ++i) {
    // An axis whose min is not below its max (flat, inverted or NaN) keeps its previous extent and
    // flags nothing.
    if (!(min[i] < max[i])) continue;
    if (min[i] != modelMin_[i] || max[i] != modelMax_[i]) refitPending_ = true;
    modelMin_[i] = min[i];
    modelMax_[i] = max[i];
  }
}

void OglView::setModelBoxKeepView(const Vec3& min, const Vec3& max) {
  for (int i = 0; i < 3; ++i) {
    if (!(min[i] < max[i])) continue;
    modelMin_[i] = min[i];
    modelMax_[i] = max[i];
  }
  const Vec3 oldEye = eye_, oldTarget = target_;
  const std::array<double, 4> oldBaseWindow = baseWindow_, oldWindow = window_;
  const double oldZoom = zoom_, oldFov = fov_;
  const Vec3 centre = scaled(add(modelMin_, modelMax_), 0.5);
  target_ = centre;
  fitBox(modelMin_, modelMax_);  // the eye distance the new box needs
  // fitBox() ran only for the eye distance the new box needs. The old window and zoom are put
  // back, and the target moves only by the new centre's offset along viewDir_, so nothing slides
  // sideways.
  baseWindow_ = oldBaseWindow;
  window_ = oldWindow;
  zoom_ = oldZoom;
  target_ = add(oldTarget, scaled(viewDir_, dot(difference(centre, oldTarget), viewDir_)));
  eye_ = add(eye_, difference(target_, centre));
  // The field of view is rescaled so the half height seen at the old target stays the same. From a
  // 30 degree fov with the eye twice as far, the tangent falls from 0.268 to 0.134.
  double before = distance(oldTarget, oldEye), after = distance(oldTarget, eye_);
  if (before == 0.0) before = 1.0;
  if (after == 0.0) after = 1.0;
  const double tangent = tanHalf(oldFov) * before / after;
  tanHalfFov_ = tangent / zoom_;
  fov_ = 2.0 * std::atan(tangent) * kDegreesPerRadian;
  // Type 8 lies outside 1 … 7, so a later refit keeps this orientation.
  viewType_ = 8;
  commitSaved();  // the next drag starts from the moved camera
}

void OglView::setDepthBox(const Vec3& min, const Vec3& max) {
  depthMin_ = min;
  depthMax_ = max;
}

bool OglView::showsBox(const Vec3& min, const Vec3& max) const {
  // Perspective tests each corner against the frustum at its own depth and fails a corner at or
  // behind the eye. Orthographic tests the corner's offset from the target against the zoomed
  // window.
  const double tangent = std::tan(fov_ / 2.0 / kDegreesPerRadian);
  for (const Vec3& corner : corners(min, max)) {
    const Vec3 v = difference(corner, perspective_ ? eye_ : target_);
    const double x = dot(v, right_), y = dot(v, up_);
    if (perspective_) {
      const double depth = dot(v, viewDir_);
      if (depth <= 0.0 || std::abs(y) > tangent * depth || std::abs(x) > tangent * depth * aspect_)
        return false;
    } else if (x < window_[0] || x > window_[1] || y < window_[2] || y > window_[3]) {
      return false;
    }
  }
  return true;
}

void OglView::setCentreBox(const Vec3& min, const Vec3& max) {
  centreMin_ = min;
  centreMax_ = max;
  geometryCentre_ = scaled(add(min, max), 0.5);
}

std::array<Vec3, 8> OglView::corners(const Vec3& lo, const Vec3& hi) const {
  return {Vec3{lo[0], lo[1], lo[2]}, Vec3{hi[0], lo[1], lo[2]}, Vec3{hi[0], hi[1], lo[2]},
          Vec3{lo[0], hi[1], lo[2]}, Vec3{lo[0], lo[1], hi[2]}, Vec3{hi[0], lo[1], hi[2]},
          Vec3{hi[0], hi[1], hi[2]}, Vec3{lo[0], hi[1], hi[2]}};
}

void OglView::applyStandardOrientation() {
  // Rows are view types 1 … 6, indexed by viewType_ − 1. Type 7 looks along (−1, −1, −1), with
  // right from viewDir × z and up from right × viewDir.
  static const struct {
    Vec3 viewDir, up, right;
  } orientations[6] = {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
                       {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                       {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}}};
  target_ = scaled(add(modelMin_, modelMax_), 0.5);
  rotationMode_ = 0;
  if (viewType_ == 7) {
    viewDir_ = {-1, -1, -1};
    normalise(viewDir_);
    cross(viewDir_, {0, 0, 1}, right_, true);
    cross(right_, viewDir_, up_, true);
  } else {
    viewDir_ = orientations[viewType_ - 1].viewDir;
    up_ = orientations[viewType_ - 1].up;
    right_ = orientations[viewType_ - 1].right;
  }
}

// Tries corners in turn. The first corner off the line of sight sets a w × h window of the view's
// aspect and an eye where h fills half the field of view. That eye is kept if every corner fits.
// Example, aspect 2 and corner x 4, y 1: hx is 2, so w is 4 and h is 2, each plus 0.001.
void OglView::fitBox(const Vec3& min, const Vec3& max) {
  if (aspect_ == 0.0) aspect_ = 1.0;
  tanHalfFov_ = tanHalf(baseFov_);
  double left = 1e20, right = -1e20, bottom = 1e20, top = -1e20;
  const auto box = corners(min, max);
  bool accepted = false;
  for (const Vec3& corner : box) {
    const Vec3 v = difference(corner, target_);
    const double x = dot(v, right_), y = dot(v, up_);
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
    if (accepted || (std::abs(x) < 1e-6 && std::abs(y) < 1e-6)) continue;
    double w, h;
    const double hx = std::abs(x) / aspect_;
    if (std::abs(x) > 0 && std::abs(y) < hx) {
      w = std::abs(x);
      h = hx;
    } else {
      w = std::abs(y) * aspect_;
      h = std::abs(y);
    }
    w += 0.001;
    h += 0.001;
    const double z = dot(v, viewDir_);
    eyeDistance_ = h / tanHalfFov_ - z;
    eye_ = difference(target_, scaled(viewDir_, eyeDistance_));
    // Every corner seen from this eye must fall inside the w × h window at the corner's depth.
    const double planeDepth = eyeDistance_ + z;
    accepted = true;
    for (const Vec3& other : box) {
      const Vec3 d = difference(other, eye_);
      const double depth = dot(d, viewDir_);
      if (depth <= 0.0) {
        accepted = false;
        break;
      }
      // s brings the other corner to the trial corner's depth plane before the check, with 1e-9
      // relative slack for the corner that set the window.
      const double s = planeDepth / depth;
      if (std::abs(s * dot(d, right_)) > w * (1 + 1e-9) ||
          std::abs(s * dot(d, up_)) > h * (1 + 1e-9)) {
        accepted = false;
        break;
      }
    }
  }
  // The orthographic window becomes symmetric about the target, then grows on one axis to the
  // viewport aspect: a 2 × 2 window at aspect 1.5 becomes left −1.5, right 1.5.
  left = -std::max(std::abs(left), std::abs(right));
  right = -left;
  bottom = -std::max(std::abs(bottom), std::abs(top));
  top = -bottom;
  const double width = right - left, height = top - bottom;
  if (width > 0 && height > 0) {
    const double factor = height * aspect_ / width;
    if (width < height * aspect_) {
      left *= factor;
      right *= factor;
    } else {
      bottom /= factor;
      top /= factor;
    }
  }
  baseWindow_ = window_ = {left, right, bottom, top};
  commitSaved();
  fov_ = baseFov_;
  zoom_ = 1.0;
  panState_ = 0;
  zoomChanged_ = false;
}

void OglView::commitSaved() {
  savedEye_ = eye_;
  savedTarget_ = target_;
  savedUp_ = up_;
  savedRight_ = right_;
  savedViewDir_ = viewDir_;
}

FrameSetup OglView::setupFrame() {
  if (refitPending_) {
    if (viewType_ >= 1 && viewType_ <= 7) applyStandardOrientation();
    fitBox(modelMin_, modelMax_);
  }
  if (zoomChanged_) {
    // Zoom 0.5 from a 30 degree base gives fov 2 atan(0.134), about 15.3 degrees, and halves every
    // window edge.
    for (int i = 0; i < 4; ++i) window_[i] = baseWindow_[i] * zoom_;
    fov_ = 2.0 * std::atan(zoom_ * tanHalfFov_) * kDegreesPerRadian;
    zoomChanged_ = false;
  }
  if (panState_ > 0) applyPan();
  if (rotateState_ > 0) applyRotation();
  FrameSetup f;
  f.eye = eye_;
  f.target = target_;
  f.up = up_;
  Vec3 depthMin = modelMin_, depthMax = modelMax_;
  for (int i = 0; i < 3; ++i) {
    depthMin[i] = std::min(depthMin[i], depthMin_[i]);
    depthMax[i] = std::max(depthMax[i], depthMax_[i]);
  }
  // h is the depth of the min corner. Each axis's extent times viewDir_ goes to far when positive
  // and to near otherwise, giving the nearest and farthest corner depths. Example: viewDir (0, 0,
  // −1), box z 0 … 10 and eye at z 50 give h 50, s −10, near 40 and far 50.
  const double h = dot(difference(depthMin, eye_), viewDir_);
  double nearPlane = h, farPlane = h;
  for (int i = 0; i < 3; ++i) {
    const double s = (depthMax[i] - depthMin[i]) * viewDir_[i];
    (s > 0 ? farPlane : nearPlane) += s;
  }
  f.perspective = perspective_;
  if (perspective_ && nearPlane <= 0) nearPlane = 0.001;
  f.nearPlane = nearPlane;
  f.farPlane = farPlane;
  f.fov = fov_;
  f.aspect = aspect_;
  f.left = window_[0];
  f.right = window_[1];
  f.bottom = window_[2];
  f.top = window_[3];
  f.viewportLeft = viewportLeft_;
  f.viewportBottom = viewportBottom_;
  f.viewportWidth = viewportRight_ - viewportLeft_;
  f.viewportHeight = viewportTop_ - viewportBottom_;
  // Cleared only here, so several setter calls before a paint cost one fit.
  refitPending_ = false;
  return f;
}

// Example, a model 0 … 10 on each axis: the centre box is −0.5 … 10.5 and axisLength is 3. The
// origin and axis tips add nothing, so both boxes match. At x 1000 … 1010 the span with the
// origin, 1010, exceeds 3 × 10, so the centre box is used.
ModelBoxes modelBoxesFor(const Vec3& min, const Vec3& max) {
  ModelBoxes boxes{};
  double largest = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double size = max[i] - min[i], centre = (max[i] + min[i]) / 2;
    boxes.centreMin[i] = centre - 0.55 * size;
    boxes.centreMax[i] = centre + 0.55 * size;
    largest = std::max(largest, size);
  }
  boxes.axisLength = 0.3 * largest;
  double largestWithOrigin = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double lo = std::min(min[i], 0.0), hi = std::max(max[i], boxes.axisLength);
    const double centre = (lo + hi) / 2, half = 0.55 * (hi - lo);
    boxes.modelMin[i] = centre - half;
    boxes.modelMax[i] = centre + half;
    largestWithOrigin = std::max(largestWithOrigin, hi - lo);
  }
  if (largestWithOrigin > 3.0 * largest) {
    boxes.modelMin = boxes.centreMin;
    boxes.modelMax = boxes.centreMax;
  }
  return boxes;
}

namespace {

// Gives the camera the centre and depth boxes of the model; returns all its boxes.
ModelBoxes setBoxes(OglView& camera, const Vec3& min, const Vec3& max) {
  const ModelBoxes boxes = modelBoxesFor(min, max);
  camera.setCentreBox(boxes.centreMin, boxes.centreMax);
  // The coordinate grid reaches beyond the model: it must not fall behind the far plane.
  const GridLayout grid = gridLayoutFor(min, max);
  camera.setDepthBox(grid.labelMin, grid.labelMax);
  return boxes;
}

}  // namespace

double placeModel(OglView& camera, const Vec3& min, const Vec3& max, bool keepView) {
  if (keepView) return placeTransformedModel(camera, min, max, false).axisLength;
  const ModelBoxes boxes = setBoxes(camera, min, max);
  camera.setModelBox(boxes.modelMin, boxes.modelMax);
  return boxes.axisLength;
}

TransformedPlacement placeTransformedModel(OglView& camera, const Vec3& min, const Vec3& max,
                                           bool refit) {
  const ModelBoxes boxes = setBoxes(camera, min, max);
  camera.setModelBoxKeepView(boxes.modelMin, boxes.modelMax);
  // A model that grew or turned out of the picture is fitted anew.
  refit = refit || !camera.showsBox(min, max);
  if (refit) camera.zoomAll();
  return {boxes.axisLength, refit};
}

}  // namespace faltrix

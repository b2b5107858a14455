/*
 * Predicts whether a transformation step would push any coordinate beyond the float range, without
 * touching the model. It applies the step to the corners of the model's box and of the baseline
 * points' box, using the same float-rounding helpers as the model operations; reportOutOfRange
 * shows the matching message through the document's reporter.
 */
#include "transform/transform_range.h"

#include <array>
#include <cmath>
#include <vector>

#include "transform/transform_history.h"
#include "transform/transform_model.h"

namespace faltrix {

namespace {

// The eight corners of the box low … high.
void appendBoxCorners(const Point3f& low, const Point3f& high, std::vector<Point3f>& corners) {
  // Bits 0, 1 and 2 of k choose the high or low x, y and z, so k = 0..7 yields each corner once.
  for (int k = 0; k < 8; ++k) {
    corners.push_back(
        {(k & 1) ? high[0] : low[0], (k & 2) ? high[1] : low[1], (k & 4) ? high[2] : low[2]});
  }
}

// The corners of the boxes around every point a transformation moves: the model's and the
// baseline copy's, which a weld or a repair may have left wider than the model.
std::vector<Point3f> boxCorners(const CFaltrixDoc& doc) {
  std::vector<Point3f> corners;
  if (doc.pointCount > 0) appendBoxCorners(doc.boundsMin, doc.boundsMax, corners);
  if (!doc.baselinePoints.empty()) {
    Point3f low = doc.baselinePoints.front(), high = low;
    for (const Point3f& p : doc.baselinePoints) {
      for (int axis = 0; axis < 3; ++axis) {
        low[axis] = std::fmin(low[axis], p[axis]);
        high[axis] = std::fmax(high[axis], p[axis]);
      }
    }
    appendBoxCorners(low, high, corners);
  }
  return corners;
}

bool allFinite(const Point3f& p) {
  return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

}  // namespace

bool leavesFloatRange(const CFaltrixDoc& doc, const TransformEntry& step) {
  const std::array<double, 3>& values = step.parameters;
  // Each transformed coordinate is linear in the point, so its extremes over a box lie at the
  // corners.
  for (Point3f p : boxCorners(doc)) {
    switch (step.kind) {
      case kDimensionsKind:
      case kScaleKind:
        for (int axis = 0; axis < 3; ++axis) p[axis] = scaledCoordinate(p[axis], values[axis]);
        break;
      case kPlaceCornerKind:
      case kPlaceZAxisKind:
      case kPlaceCentreKind:
      case kMoveKind:
        for (int axis = 0; axis < 3; ++axis) p[axis] = movedCoordinate(p[axis], values[axis]);
        break;
      case kRotateXKind:
      case kRotateYKind:
      case kRotateZKind: {
        const auto [cosine, sine] =
            rotationCosineSine(normaliseRotationAngle(static_cast<float>(values[0])));
        turnPoint(p, static_cast<Axis>(step.kind - kRotateXKind), cosine, sine);
        break;
      }
      default:
        // Mirror kinds land here: negating a coordinate keeps it finite.
        return false;
    }
    // A coordinate beyond the float maximum rounds to infinity, e.g. 2e38 scaled by 2; one such
    // corner refuses the step.
    if (!allFinite(p)) return true;
  }
  return false;
}

void reportOutOfRange(CFaltrixDoc& doc) {
  doc.reporter->showMessage(
      {"Die Transformation ergäbe Koordinaten außerhalb des "
       "float-Bereichs (±3.4e38); das Modell bleibt unverändert.",
       "Transformation nicht möglich", MessageIcon::Exclamation, MessageButtons::Ok});
}

}  // namespace faltrix

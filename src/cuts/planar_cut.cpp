/*
 * Holds a cut plane's state: mode 1–3 for an axis, otherwise a plane whose normal is the view
 * direction. It also keeps the normal, the centre, the extent, the position along the extent, the
 * current point and the plane equation. `toggle` sets this up, and `step`, `placeByFraction` and
 * `placeAtCoordinate` move the point, each calling `updatePlane`. `reverse` flips the normal but
 * keeps the plane. Coordinates are measured along the normal as first set, so reversing leaves
 * them unchanged.
 */
#include "cuts/planar_cut.h"

#include <algorithm>

#include "model/modelstore.h"
#include "model/reporter.h"

namespace faltrix {
namespace {

// `step` refuses a move that would come within this distance of either end.
constexpr double kEndTolerance = 0.0001;

Vec3 along(const Vec3& p, double t, const Vec3& n) {
  return {p[0] + t * n[0], p[1] + t * n[1], p[2] + t * n[2]};
}

// The normal as first computed: the reversed plane's normal points the other way.
Vec3 firstNormal(const PlanarCut& cut) {
  return cut.cutReversed ? negated(cut.cutNormal) : cut.cutNormal;
}

void warn(Reporter& reporter, const char* text, const char* caption) {
  reporter.showMessage({text, caption, MessageIcon::Exclamation, MessageButtons::Ok});
}

}  // namespace

void PlanarCut::toggle(int mode, const CFaltrixDoc& doc, const Vec3& viewDir, int stepCount) {
  // Choosing the active mode again switches the cut off.
  if (cutMode == mode) {
    reset();
    return;
  }
  cutMode = mode;
  cutReversed = 0;
  const Point3f& lo = doc.boundsMin;
  const Point3f& hi = doc.boundsMax;
  // For an axis cut, the normal is that unit axis and the extent is the model's bounding-box size
  // along it.
  if (mode <= 3) {
    const int k = mode - 1;
    cutNormal = {0.0, 0.0, 0.0};
    cutNormal[k] = 1.0;
    cutCentre = {(double(lo[0]) + hi[0]) / 2, (double(lo[1]) + hi[1]) / 2,
                 (double(lo[2]) + hi[2]) / 2};
    cutExtent = double(hi[k]) - lo[k];
  } else {
    cutNormal = viewDir;
    // The first point with the smallest and the last with the largest projection.
    int32_t iMin = 0, iMax = 0;
    double pMin = 0.0, pMax = 0.0;
    // Ties go to the first point for the minimum (strict `<`) and the last point for the maximum
    // (`>=`).
    for (int32_t i = 0; i < doc.pointCount; ++i) {
      const Point3f& p = doc.points[i];
      const double proj = cutNormal[0] * p[0] + cutNormal[1] * p[1] + cutNormal[2] * p[2];
      if (i == 0 || proj < pMin) pMin = proj, iMin = i;
      if (i == 0 || proj >= pMax) pMax = proj, iMax = i;
    }
    const float c[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    const float nf[3] = {float(cutNormal[0]), float(cutNormal[1]), float(cutNormal[2])};
    float h = 0.0f, l = 0.0f;
    // The projections are taken relative to the box centre. The midpoint `m` moves the centre to
    // halfway between the extreme points. For example, h = 3 and l = −1 give m = 1 and extent 4.
    // With no points, the extent is 0.
    if (doc.pointCount > 0)
      for (int j = 0; j < 3; ++j) {
        h += nf[j] * (doc.points[iMax][j] - c[j]);
        l += nf[j] * (doc.points[iMin][j] - c[j]);
      }
    const double m = (double(h) + l) / 2;
    cutCentre = along({c[0], c[1], c[2]}, m, cutNormal);
    cutExtent = double(h) - l;
  }
  // The cut starts in the middle. `cutFirstStart` keeps the start of the unreversed direction.
  cutPosition = cutExtent / 2;
  cutEnd = along(cutCentre, cutExtent / 2, cutNormal);
  cutStart = cutFirstStart = along(cutCentre, -cutExtent / 2, cutNormal);
  cutPoint = cutCentre;
  // `cutExtent` must be set before the step width is derived from it.
  setStepCount(stepCount);
  updatePlane();
}

void PlanarCut::reset() {
  cutMode = 0;
  cutReversed = 0;
}

void PlanarCut::reverse() {
  // Negating both the normal and the plane equation keeps the same plane. The position is then
  // counted from the other end, and `cutStart` moves there.
  cutNormal = negated(cutNormal);
  for (double& v : cutPlane) v = -v;
  cutPosition = cutExtent - cutPosition;
  cutReversed = !cutReversed;
  cutStart = cutReversed ? cutEnd : cutFirstStart;
  cutLinesDirty = true;
}

bool PlanarCut::step(bool forward, Reporter& reporter) {
  const double w = forward ? cutStepWidth : -cutStepWidth;
  const double t = cutPosition + w;
  // For example, with extent 10, position 9.5 and step 1, the new position 10.5 ≥ 9.9999 is
  // refused and the plane stays put.
  if (forward ? t >= cutExtent - kEndTolerance : t <= kEndTolerance) {
    warn(reporter, "Kein Schnitt mehr mit dieser Schrittweite möglich!  ", "Kein Schnitt");
    return false;
  }
  cutPosition = t;
  cutPoint = along(cutPoint, w, cutNormal);
  updatePlane();
  return true;
}

void PlanarCut::placeByFraction(double x) {
  if (cutExtent == 0.0) return;
  x = std::clamp(x, 0.0, 1.0);
  // Fractions at the ends are pushed just outside [0, 1], so the plane sits slightly beyond the
  // extent.
  if (x < 0.00001) x = -0.0001;
  if (x > 0.99999) x = 1.0001;
  cutPosition = cutExtent * x;
  cutPoint = along(cutStart, cutPosition, cutNormal);
  updatePlane();
}

double PlanarCut::fraction() const {
  return cutExtent == 0.0 ? 0.5 : cutPosition / cutExtent;
}

double PlanarCut::coordinate() const {
  return dot(firstNormal(*this), cutPoint);
}

std::array<double, 2> PlanarCut::coordinateRange() const {
  const double low = dot(firstNormal(*this), cutFirstStart);
  return {low, low + cutExtent};
}

bool PlanarCut::placeAtCoordinate(double coordinate) {
  const auto [low, high] = coordinateRange();
  // The negated test also rejects NaN.
  if (!(coordinate >= low && coordinate <= high)) return false;
  const double fromFirstStart = coordinate - low;
  // `cutPosition` counts from the current start, while the point is placed from the first start
  // along the first normal.
  cutPosition = cutReversed ? cutExtent - fromFirstStart : fromFirstStart;
  cutPoint = along(cutFirstStart, fromFirstStart, firstNormal(*this));
  updatePlane();
  return true;
}

void PlanarCut::setStepCount(int stepCount) {
  // A count of 0 or below, or a zero extent, falls back to a width of 1.0.
  cutStepWidth = stepCount > 0 ? cutExtent / stepCount : 0.0;
  if (!(cutStepWidth > 0.0)) cutStepWidth = 1.0;
}

void PlanarCut::updatePlane() {
  // The plane n·x + d = 0 passes through `cutPoint`.
  cutPlane = {cutNormal[0], cutNormal[1], cutNormal[2], -dot(cutNormal, cutPoint)};
  cutLinesDirty = true;
}

bool checkCutModel(const CFaltrixDoc& doc, Reporter& reporter) {
  if (doc.triangleCount > 0) return true;
  warn(reporter, "Keine Geometriedaten vorhanden!  ", "Keine Geometriedaten");
  return false;
}

bool checkCutActive(const PlanarCut& cut, Reporter& reporter) {
  if (cut.active()) return true;
  warn(reporter, "Zuerst eine Schnittebene auswählen!  ", "Keine Schnittebene");
  return false;
}

}  // namespace faltrix

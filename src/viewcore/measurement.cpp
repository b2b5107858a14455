/*
 * Implements corner snapping and the two-pick measurement session. `snapToCorner` projects each
 * corner of the picked triangle into window coordinates and keeps the closest one inside the snap
 * radius. `MeasureSession::add` fills a two-slot buffer that restarts on a third pick or a change
 * of kind, and `text` turns the current state into the status text.
 */
#include "viewcore/measurement.h"

#include <cmath>

#include "model/statistics.h"

namespace faltrix {

MeasurePoint snapToCorner(const PickResult& pick, const FrameSetup& frame, int x, int y,
                          double snapPixels) {
  MeasurePoint result{pick.point, false};
  // Squared distances avoid a square root. Example: snapPixels 5 gives a threshold of 25, so a
  // corner 3 px right and 4 px down (3² + 4² = 25) still snaps. With `<=`, the later of two
  // equally near corners wins.
  double nearest = snapPixels * snapPixels;
  for (const Vec3& corner : pick.vertices) {
    const std::array<double, 2> at = windowPosition(frame, corner);
    const double dx = at[0] - x, dy = at[1] - y;
    const double squared = dx * dx + dy * dy;
    if (squared <= nearest) {
      nearest = squared;
      result = {corner, true};
    }
  }
  return result;
}

void MeasureSession::add(Kind kind, const MeasurePoint& p, const Vec3& normal) {
  // A third pick, or a switch between points and triangles, drops the old picks, so the new pick
  // lands in slot 0.
  if (count_ == 2 || kind != kind_) count_ = 0;
  kind_ = kind;
  points_[count_] = p;
  normals_[count_] = normal;
  ++count_;
}

void MeasureSession::addPoint(const MeasurePoint& p) {
  // A point carries a zero normal; `angle` reads normals only in an Angle session.
  add(Kind::Distance, p, {});
}

void MeasureSession::addTriangle(const PickResult& pick) {
  Vec3 normal;
  // The normal is (v1 − v0) × (v2 − v0), not normalised; reversing the corner order flips it.
  cross(difference(pick.vertices[1], pick.vertices[0]),
        difference(pick.vertices[2], pick.vertices[0]), normal);
  add(Kind::Angle, {pick.point, false}, normal);
}

double MeasureSession::distance() const {
  return faltrix::distance(points_[0].point, points_[1].point);
}

Vec3 MeasureSession::delta() const {
  return difference(points_[1].point, points_[0].point);
}

double MeasureSession::angle() const {
  return angleDegrees(normals_[0], normals_[1]);
}

std::string MeasureSession::text() const {
  if (kind_ == Kind::Angle) {
    // The angle is only formed once both triangles are stored; one pick yields the prompt instead.
    if (count_ == 2) return "Winkel " + measureNumber(angle()) + "°";
    if (count_ == 1) return "Winkel: zweites Dreieck mit Umschalt anklicken";
  } else {
    if (count_ == 2) {
      const Vec3 d = delta();
      return "Abstand " + measureNumber(distance()) + "  ΔX " + measureNumber(d[0]) + "  ΔY " +
             measureNumber(d[1]) + "  ΔZ " + measureNumber(d[2]);
    }
    if (count_ == 1) {
      const Vec3& p = points_[0].point;
      return "Erster Punkt X " + measureNumber(p[0]) + "  Y " + measureNumber(p[1]) + "  Z " +
             measureNumber(p[2]) + ": zweiten Punkt anklicken";
    }
  }
  return "Messen: Punkt anklicken (mit Umschalt: Dreieck für Winkel)";
}

}  // namespace faltrix

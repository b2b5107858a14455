// Measuring in the view: snapping a picked point to a triangle corner, the distance between two
// points, the angle between two triangles' normals, and their texts for the status bar, the
// label in the view and the clipboard.
#pragma once

#include <string>

#include "viewcore/camera.h"
#include "viewcore/picking.h"

namespace faltrix {

struct MeasurePoint {
  Vec3 point{};
  bool snapped = false;  // the point is a triangle corner
};

// The picked triangle's corner nearest to window position (x, y) when it appears within
// `snapPixels` of it, else the point where the ray met the triangle. `pick` must have hit.
MeasurePoint snapToCorner(const PickResult& pick, const FrameSetup& frame, int x, int y,
                          double snapPixels);

// The measurement in progress: a first point and then a second give a distance; a first
// triangle and then a second give the angle between their normals. Picking after a complete
// measurement, or switching between points and triangles, starts a new one.
class MeasureSession {
 public:
  enum class Kind { Distance, Angle };

  void addPoint(const MeasurePoint& p);
  // The picked point marks the triangle in the view; the normal comes from the corners' order.
  void addTriangle(const PickResult& pick);
  void clear() { count_ = 0; }

  Kind kind() const { return kind_; }
  int count() const { return count_; }  // 0, 1 or 2 picks made
  bool complete() const { return count_ == 2; }
  const MeasurePoint& point(int i) const { return points_[i]; }

  double distance() const;
  Vec3 delta() const;  // second point − first point
  // Angle between the two normals in degrees, 0 … 180.
  double angle() const;

  // "Abstand 1.4142136  ΔX 1  ΔY -1  ΔZ 0", "Winkel 90°", or the prompt for the next pick.
  std::string text() const;

 private:
  void add(Kind kind, const MeasurePoint& p, const Vec3& normal);
  Kind kind_ = Kind::Distance;
  int count_ = 0;
  MeasurePoint points_[2];
  Vec3 normals_[2]{};
};

}  // namespace faltrix

// PlanarCut: the state of the cut plane that hides one side of the model, and the commands that
// choose, reverse, step and place it. The plane keeps the side with a·x + b·y + c·z + d >= 0
// visible. Refusals are warnings through the reporter and leave the state unchanged.
#pragma once

#include <array>

#include "geom/vector3.h"

namespace faltrix {

class CFaltrixDoc;
class Reporter;

class PlanarCut {
 public:
  // 0 no cut, 1 normal to X, 2 normal to Y, 3 normal to Z, 4 parallel to the view.
  int cutMode = 0;
  int cutReversed = 0;
  Vec3 cutPoint{}, cutStart{}, cutEnd{}, cutCentre{}, cutFirstStart{}, cutNormal{};
  std::array<double, 4> cutPlane{};
  double cutStepWidth = 1.0;
  double cutExtent = 0.0;
  double cutPosition = 0.0;
  // Set whenever the plane moves; the drawing clears it after rebuilding the cut lines.
  bool cutLinesDirty = true;

  bool active() const { return cutMode > 0; }

  // Toggles the cut of `mode` (1 to 3 an axis, 4 the view direction `viewDir`, a unit vector):
  // off when it is the active mode, otherwise a fresh plane through the middle of the extent.
  void toggle(int mode, const CFaltrixDoc& doc, const Vec3& viewDir, int stepCount);
  void reset();
  // Keeps the same plane but the other side visible.
  void reverse();
  // One step of cutStepWidth back or forward; false (with a warning) when it would reach an end.
  bool step(bool forward, Reporter& reporter);
  // Puts the plane at fraction x (clamped to 0..1) of the extent; the ends lie just outside the
  // model. Nothing happens when the extent is 0.
  void placeByFraction(double x);
  // The position as a fraction of the extent, 0.5 when the extent is 0.
  double fraction() const;
  // The plane's place as the user reads and types it: the coordinate on the axis of an axis cut,
  // the distance from the origin along the first normal for a cut parallel to the view. Reversing
  // the plane changes neither the place nor its range, the model's extent along that normal.
  double coordinate() const;
  std::array<double, 2> coordinateRange() const;
  // Puts the plane at `coordinate`; false (nothing changes) outside coordinateRange().
  bool placeAtCoordinate(double coordinate);
  void setStepCount(int stepCount);

 private:
  void updatePlane();
};

// Warns "Keine Geometriedaten" and returns false when the model has no triangles.
bool checkCutModel(const CFaltrixDoc& doc, Reporter& reporter);
// Warns "Keine Schnittebene" and returns false when no cut is active.
bool checkCutActive(const PlanarCut& cut, Reporter& reporter);

}  // namespace faltrix

// The animated turn that makes a triangle edge the line of sight: 33 equal steps that move the
// view direction from the current one to the edge direction and the target onto the edge's line.
#pragma once

#include "geom/vector3.h"

namespace faltrix {

class AxisAlignment {
 public:
  static constexpr int Steps = 33;

  // Starts an alignment with the edge through `edgePoint` along `edge` (flipped to point along
  // `viewDir`), seen from the camera's `viewDir` and `target`. False (and nothing started) for a
  // zero-length edge.
  bool start(Vec3 edge, const Vec3& edgePoint, const Vec3& viewDir, const Vec3& target);
  // One step: returns the new target and sets `direction` to the view direction to align with.
  Vec3 step(const Vec3& target, Vec3& direction);
  void stop() { stepsLeft_ = 0; }
  bool running() const { return stepsLeft_ > 0; }
  int stepsLeft() const { return stepsLeft_; }

 private:
  int stepsLeft_ = 0;
  Vec3 edge_{}, dirStep_{}, targetStep_{};
};

}  // namespace faltrix

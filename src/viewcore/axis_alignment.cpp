/*
 * Moves the camera's view direction and target in equal linear steps over Steps calls. start()
 * works out the per-step increments, and step() applies one per call while counting stepsLeft_
 * down.
 */
#include "viewcore/axis_alignment.h"

namespace faltrix {

bool AxisAlignment::start(Vec3 edge, const Vec3& edgePoint, const Vec3& viewDir,
                          const Vec3& target) {
  // The flip makes the edge point into the same half-space as viewDir before the turn is split
  // into steps.
  if (dot(edge, viewDir) < 0) edge = negated(edge);
  Vec3 onEdge;
  if (!intersectLinePlane(edgePoint, edge, target, edge, onEdge)) return false;
  edge_ = edge;
  for (int i = 0; i < 3; ++i) {
    dirStep_[i] = (viewDir[i] - edge[i]) / Steps;
    targetStep_[i] = (onEdge[i] - target[i]) / Steps;
  }
  stepsLeft_ = Steps;
  return true;
}

Vec3 AxisAlignment::step(const Vec3& target, Vec3& direction) {
  if (stepsLeft_ > 0) --stepsLeft_;
  // At stepsLeft_ 0 this is edge_ exactly.
  for (int i = 0; i < 3; ++i) direction[i] = edge_[i] + stepsLeft_ * dirStep_[i];
  return {target[0] + targetStep_[0], target[1] + targetStep_[1], target[2] + targetStep_[2]};
}

}  // namespace faltrix

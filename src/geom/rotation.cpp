/*
 * Rotates directions and points by Rodrigues' formula: the constructor stores the unit axis and
 * the cosine and sine once, and rotatePoint shifts to the centre, rotates and shifts back.
 */
#include "geom/rotation.h"

#include <algorithm>
#include <cmath>

namespace faltrix {

Rotation::Rotation(const Vec3& centre, const Vec3& axis, double angleDegrees)
    : centre_(centre), axis_(axis) {
  normalise(axis_);
  // −90 becomes 270, giving sine −1 and cosine near 0.
  const double radians = normaliseDegrees(angleDegrees) / kDegreesPerRadian;
  cosine_ = std::clamp(std::cos(radians), -1.0, 1.0);
  sine_ = std::clamp(std::sin(radians), -1.0, 1.0);
}

Vec3 Rotation::rotateDirection(const Vec3& v) const {
  Vec3 k_cross_v;
  cross(axis_, v, k_cross_v);
  const double along = dot(axis_, v) * (1.0 - cosine_);
  Vec3 result;
  for (int i = 0; i < 3; ++i) result[i] = v[i] * cosine_ + k_cross_v[i] * sine_ + axis_[i] * along;
  return result;
}

Vec3 Rotation::rotatePoint(const Vec3& point) const {
  const Vec3 rotated = rotateDirection(difference(point, centre_));
  return {rotated[0] + centre_[0], rotated[1] + centre_[1], rotated[2] + centre_[2]};
}

}  // namespace faltrix

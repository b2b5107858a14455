/*
 * Out-of-line vector helpers that report degenerate input, such as zero vectors or parallel lines,
 * through their return value.
 */
#include "geom/vector3.h"

#include <algorithm>
#include <cmath>

namespace faltrix {

Vec3 perpendicular(const Vec3& v) {
  // Cross with the axis least aligned with v, which is never parallel to it.
  Vec3 axis{0.0, 0.0, 0.0};
  const Vec3 magnitude{std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])};
  // min_element picks the first smallest: v = (0, 0, 1) selects x, and v × x = (0, 1, 0).
  axis[std::min_element(magnitude.begin(), magnitude.end()) - magnitude.begin()] = 1.0;
  Vec3 result;
  cross(v, axis, result, true);
  return result;
}

bool intersectLinePlane(const Vec3& point, const Vec3& direction, const Vec3& planePoint,
                        const Vec3& planeNormal, Vec3& intersection) {
  const double denominator = dot(direction, planeNormal);
  if (denominator == 0.0) return false;
  // t solves (point + t·direction − planePoint) · planeNormal = 0. Only an exactly zero
  // denominator is refused, so nearly parallel lines give far-off intersections.
  const double t = dot(difference(planePoint, point), planeNormal) / denominator;
  for (int i = 0; i < 3; ++i) intersection[i] = point[i] + t * direction[i];
  return true;
}

double lineDistance(const Vec3& p1, const Vec3& d1, const Vec3& p2, const Vec3& d2) {
  const Vec3 between = difference(p2, p1);
  Vec3 normal;
  if (!cross(d1, d2, normal, true)) {
    // Parallel lines: distance of p2 from the first line.
    Vec3 unit = d1;
    if (!normalise(unit)) return std::sqrt(dot(between, between));
    const double along = dot(between, unit);
    // max with 0 keeps rounding from taking the square root of a small negative.
    return std::sqrt(std::max(0.0, dot(between, between) - along * along));
  }
  // normal is a unit vector, so projecting between onto it gives the gap between the lines.
  return std::fabs(dot(between, normal));
}

double angleDegrees(const Vec3& a, const Vec3& b) {
  const double lengths = std::sqrt(dot(a, a) * dot(b, b));
  if (lengths == 0.0) return 90.0;
  const double cosine = std::clamp(dot(a, b) / lengths, -1.0, 1.0);
  return std::acos(cosine) * kDegreesPerRadian;
}

double normaliseDegrees(double angle) {
  angle = std::fmod(angle, 360.0);
  if (angle < 0.0) angle += 360.0;
  // fmod keeps the sign: −1e-20 plus 360 rounds to 360, which this maps to 0.
  return angle >= 360.0 ? 0.0 : angle;
}

}  // namespace faltrix

// Vector helpers on three doubles, shared by the camera, the transformations and the converters.
#pragma once

#include <array>
#include <cmath>

namespace faltrix {

using Vec3 = std::array<double, 3>;

// Factor between radians and degrees.
inline constexpr double kDegreesPerRadian = 57.29577951308232;

// The small helpers are inline: the mass properties call them for every triangle of a model.

inline Vec3 difference(const Vec3& a, const Vec3& b) {  // a - b
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

inline double dot(const Vec3& a, const Vec3& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline Vec3 negated(const Vec3& a) {
  return {-a[0], -a[1], -a[2]};
}

inline double squaredDistance(const Vec3& a, const Vec3& b) {
  const Vec3 d = difference(a, b);
  return dot(d, d);
}

inline double distance(const Vec3& a, const Vec3& b) {
  return std::sqrt(squaredDistance(a, b));
}

// Scales v to unit length. A zero vector is left unchanged and reported with false.
inline bool normalise(Vec3& v) {
  const double length = std::sqrt(dot(v, v));
  if (length == 0.0) return false;
  for (double& c : v) c /= length;
  return true;
}

// a × b, normalised when `normalise` is set. Returns false (and the raw product) when a and b are
// parallel or one of them is zero, so the product cannot be normalised.
inline bool cross(const Vec3& a, const Vec3& b, Vec3& result, bool normalise_ = false) {
  result = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  if (dot(result, result) == 0.0) return false;
  if (normalise_) normalise(result);
  return true;
}

// A unit vector perpendicular to the unit vector v.
Vec3 perpendicular(const Vec3& v);

// Intersection of the line through `point` along `direction` with the plane through `planePoint`
// with normal `planeNormal`. Returns false when the line is parallel to the plane.
bool intersectLinePlane(const Vec3& point, const Vec3& direction, const Vec3& planePoint,
                        const Vec3& planeNormal, Vec3& intersection);

// Shortest distance between the line through p1 along d1 and the line through p2 along d2.
double lineDistance(const Vec3& p1, const Vec3& d1, const Vec3& p2, const Vec3& d2);

// Angle between a and b in degrees, 0 to 180; a zero vector gives 90.
double angleDegrees(const Vec3& a, const Vec3& b);

// Brings an angle in degrees into 0 ≤ angle < 360.
double normaliseDegrees(double angle);

}  // namespace faltrix

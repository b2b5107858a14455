/*
 * Writes boxes, spheres, cones and cylinders as triangle facets to out.sink, each point passed
 * through out.transform first. segmentCount sets how many sides approximate a circle, so that a
 * chord strays from its arc by at most the tolerance. The ring, writeFan and sphereRing helpers
 * build point rings and close them against a tip. Sides and bottom fans are written in opposite
 * corner orders.
 */
#include "convert/primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace faltrix {

// A chord spanning an angle θ lies r(1 − cos(θ/2)) inside the arc, so a deviation of t allows θ/2
// = acos((r − t)/r). That gives π/acos(...) segments, rounded down plus one. Example: r = 1 and t
// = 0.001 give acos(0.999) ≈ 0.0447, about 70.2, so 71 segments.
int segmentCount(double radius, double tolerance) {
  double r = std::fabs(radius);
  // A zero radius is measured as 1.
  if (r == 0) r = 1;
  double t = tolerance;
  // A tolerance below 1e-6, or not smaller than the radius, becomes 0.001 when the radius exceeds
  // 0.001, or a tenth of the radius otherwise.
  if (t < 1e-6 || t >= r) t = r > 0.001 ? 0.001 : r / 10;
  // Huge radii make the angle 0; the count is capped well above every use's limit.
  const double n = std::floor(std::numbers::pi / std::acos((r - t) / r)) + 1;
  // When (r − t)/r rounds to 1, acos gives 0 and n is infinite; the negated test also catches NaN.
  if (!(n < 1e6)) return 1000000;
  return std::max(3, static_cast<int>(n));
}

int ringSegmentCount(double radius, double tolerance) {
  // Rings keep between 8 and 499 points, whatever the tolerance.
  return std::clamp(segmentCount(radius, tolerance), 8, 499);
}

void writeBox(double width, double height, double depth, ShapeOutput out) {
  // The box is centred on the origin; corners 0 to 3 lie at y = −h and corners 4 to 7 at y = +h.
  const double w = width / 2, h = height / 2, d = depth / 2;
  const Vec3 local[8] = {{-w, -h, -d}, {w, -h, -d}, {w, -h, d}, {-w, -h, d},
                         {-w, h, -d},  {w, h, -d},  {w, h, d},  {-w, h, d}};
  Vec3 p[8];
  for (int i = 0; i < 8; ++i) p[i] = out.transform.apply(local[i]);
  // Two triangles for each of the six faces.
  static constexpr int kFacets[12][3] = {{0, 1, 2}, {2, 3, 0}, {1, 5, 6}, {6, 2, 1},
                                         {5, 4, 7}, {7, 6, 5}, {4, 0, 3}, {3, 7, 4},
                                         {3, 2, 6}, {6, 7, 3}, {1, 0, 4}, {4, 5, 1}};
  for (const auto& f : kFacets) out.sink.writeFacet(p[f[0]], p[f[1]], p[f[2]]);
}

namespace {

// Ring of n points (sin(i·2π/n)·r, y, cos(i·2π/n)·r), transformed.
std::vector<Vec3> ring(int n, double radius, double y, const SceneTransform& transform) {
  // Point 0 lies at (0, y, radius) before the transform.
  std::vector<Vec3> points(n);
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * std::numbers::pi / n;
    points[i] = transform.apply(Vec3{std::sin(a) * radius, y, std::cos(a) * radius});
  }
  return points;
}

// The facets from every edge of `ring` to `tip`: (ring[j], ring[j + 1], tip), or ring[j - 1] as
// the second corner when `backwards`, the indices going round.
void writeFan(const std::vector<Vec3>& ring, bool backwards, const Vec3& tip, FacetSink& sink) {
  const std::size_t n = ring.size();
  // A step of n − 1 taken modulo n selects the previous point.
  const std::size_t step = backwards ? n - 1 : 1;
  for (std::size_t j = 0; j < n; ++j) sink.writeFacet(ring[j], ring[(j + step) % n], tip);
}

// Latitude ring k of a sphere with d bands: 2d points, transformed.
void sphereRing(int k, int d, double radius, const SceneTransform& transform,
                std::vector<Vec3>& points) {
  // Ring k lies at latitude π/2 − k·π/d, so k = 0 would be the north pole and k = d the south
  // pole; its 2d points are π/d apart in longitude.
  const double e = std::numbers::pi / d;
  const double phi = std::numbers::pi / 2 - k * e;
  for (int j = 0; j < 2 * d; ++j)
    points[j] =
        transform.apply(Vec3{std::cos(j * e) * radius * std::cos(phi), radius * std::sin(phi),
                             std::sin(j * e) * radius * std::cos(phi)});
}

}  // namespace

void writeSphere(double radius, double tolerance, ShapeOutput out) {
  const int b = segmentCount(radius, tolerance);
  // The band count is made odd before clamping. Example: b = 71 gives c = 36, then 37, so d = 37
  // bands; a small c is clamped up to 8.
  int c = (b + 1) / 2;
  if (c % 2 == 0) ++c;
  const int d = std::clamp(c, 8, 499);
  const int m = 2 * d;
  const auto prev = [m](int j) { return (j + m - 1) % m; };

  std::vector<Vec3> upper(m), lower(m);
  const Vec3 north = out.transform.apply(Vec3{0, radius, 0});
  sphereRing(1, d, radius, out.transform, upper);
  // Rings 1 to d − 1 are generated; the north fan closes ring 1 and the south fan closes ring d −
  // 1.
  writeFan(upper, true, north, out.sink);
  for (int k = 1; k < d - 1; ++k) {
    sphereRing(k + 1, d, radius, out.transform, lower);
    for (int j = 0; j < m; ++j) {
      // Each quad between the upper and lower ring is split into two triangles.
      out.sink.writeFacet(lower[j], lower[prev(j)], upper[j]);
      out.sink.writeFacet(lower[prev(j)], upper[prev(j)], upper[j]);
    }
    // The ring just computed becomes the upper one for the next band, so after the loop upper
    // holds ring d − 1.
    upper.swap(lower);
  }
  const Vec3 south = out.transform.apply(Vec3{0, -radius, 0});
  writeFan(upper, false, south, out.sink);
}

void writeCone(double radius, double height, double tolerance, RoundParts parts, ShapeOutput out) {
  // The base ring lies at −height/2 and the apex at +height/2; the bottom fan runs backwards to
  // reverse its corner order against the sides.
  const int n = ringSegmentCount(radius, tolerance);
  const std::vector<Vec3> base = ring(n, radius, -height / 2, out.transform);
  if (parts.bottom) {
    writeFan(base, true, out.transform.apply(Vec3{0, -height / 2, 0}), out.sink);
  }
  if (parts.sides) {
    writeFan(base, false, out.transform.apply(Vec3{0, height / 2, 0}), out.sink);
  }
}

void writeCylinder(double radius, double height, double tolerance, RoundParts parts,
                   ShapeOutput out) {
  const int n = ringSegmentCount(radius, tolerance);
  // Both rings use the same n, so point j of the top lies directly above point j of the bottom.
  const std::vector<Vec3> bottom = ring(n, radius, -height / 2, out.transform);
  const std::vector<Vec3> top = ring(n, radius, height / 2, out.transform);
  if (parts.bottom) {
    writeFan(bottom, true, out.transform.apply(Vec3{0, -height / 2, 0}), out.sink);
  }
  if (parts.top) {
    writeFan(top, false, out.transform.apply(Vec3{0, height / 2, 0}), out.sink);
  }
  if (parts.sides) {
    for (int j = 0; j < n; ++j) {
      // Wrapping k to 0 closes the last side against the first.
      const int k = (j + 1) % n;
      out.sink.writeFacet(bottom[j], bottom[k], top[k]);
      out.sink.writeFacet(top[k], top[j], bottom[j]);
    }
  }
}

}  // namespace faltrix

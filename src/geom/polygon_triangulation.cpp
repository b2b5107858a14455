/*
 * Cuts a face into triangles by ear clipping in its fitted plane. cutFace fits the plane through
 * corners(), projects each corner into planeCorners() and hands them to triangulate. triangulate
 * falls back to fan when a projection fails or the projected polygon fails the angle, area or
 * reflex checks. The buffers are allocated once by reserve and reused for every face. positions
 * maps each slot of the shrinking polygon to a corner number, so each clipped ear is written to
 * triangles as corner numbers, which callers read through triangles() with the returned count.
 */
#include "geom/polygon_triangulation.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace faltrix {

// corners and planeCorners keep the face's own corner numbering, while angles, positions and order
// are indexed by slot and shrink by one with each ear removed. n corners give at most n − 2
// triangles.
struct PolygonTriangulator::Buffers {
  std::array<Vec3, kMaxFaceCorners> corners;
  std::array<Point2, kMaxFaceCorners> planeCorners;
  std::array<double, kMaxFaceCorners> angles;           // interior angle at each position
  std::array<std::int32_t, kMaxFaceCorners> positions;  // corner number at each position
  std::array<std::int32_t, kMaxFaceCorners> order;      // positions by ascending angle
  std::array<TriangleCorners, kMaxFaceCorners - 2> triangles;
};

namespace {

// In-place index quicksort by ascending key, middle element as pivot. The scans are bounded, so
// keys that do not compare (NaN) cannot run them off the range.
void sortByKey(std::int32_t* index, const double* key, int low, int high) {
  if (low >= high) return;
  const double pivot = key[index[(low + high) / 2]];
  int i = low, j = high;
  while (i <= j) {
    while (i < high && key[index[i]] < pivot) ++i;
    while (j > low && key[index[j]] > pivot) --j;
    // The swap also steps both indices, so the outer loop ends with j < i and the two recursive
    // ranges never overlap.
    if (i <= j) std::swap(index[i++], index[j--]);
  }
  sortByKey(index, key, low, j);
  sortByKey(index, key, i, high);
}

double crossZ(const Point2& u, const Point2& w) {
  return u[0] * w[1] - u[1] * w[0];
}

Point2 minus(const Point2& a, const Point2& b) {
  return {a[0] - b[0], a[1] - b[1]};
}

}  // namespace

double planeAngle(const Point2& u, const Point2& w) {
  const double lengths = std::hypot(u[0], u[1]) * std::hypot(w[0], w[1]);
  const double cosine =
      lengths == 0 ? 0.0 : std::clamp((u[0] * w[0] + u[1] * w[1]) / lengths, -1.0, 1.0);
  // Rounding can push the quotient slightly past ±1, where acos would give NaN; the clamp prevents
  // that.
  const double degrees = std::acos(cosine) * kDegreesPerRadian;
  if (degrees < 0.001) return 0;
  if (degrees > 179.999) return 180;
  return degrees;
}

bool isInsideTriangle(const Point2& p, const Point2& a, const Point2& b, const Point2& c,
                      double eps) {
  const Point2* corners[3] = {&a, &b, &c};
  int below[2] = {}, above[2] = {};
  for (const Point2* corner : corners) {
    for (int axis = 0; axis < 2; ++axis) {
      // Bounding-box test widened by eps: on both axes, p needs a corner at or below it and one at
      // or above it. For example, p = (5, 0) against corners with x 0, 1 and 0 has no corner above
      // x − eps and is rejected before any cross product.
      if ((*corner)[axis] < p[axis] + eps) ++below[axis];
      if ((*corner)[axis] > p[axis] - eps) ++above[axis];
    }
  }
  if (!below[0] || !above[0] || !below[1] || !above[1]) return false;

  int positive = 0, negative = 0;
  for (int e = 0; e < 3; ++e) {
    const Point2& start = *corners[e];
    Point2 direction = minus(*corners[(e + 1) % 3], start);
    // Each edge is scaled to unit length, so d is p's signed distance from the edge's line and can
    // be compared with eps. A point within eps counts for both sides, so points on an edge count
    // as inside.
    const double length = std::hypot(direction[0], direction[1]);
    if (length > 0) direction = {direction[0] / length, direction[1] / length};
    const double d = crossZ(direction, minus(p, start));
    if (std::abs(d) < eps) {
      ++positive, ++negative;
    } else if (d > 0) {
      ++positive;
    } else {
      ++negative;
    }
  }
  // Inside when p is on the same side of all three edges, whichever way the triangle winds.
  return positive == 3 || negative == 3;
}

PolygonTriangulator::PolygonTriangulator() = default;
PolygonTriangulator::~PolygonTriangulator() = default;

bool PolygonTriangulator::reserve() {
  // With nothrow new, a lack of memory gives a null pointer and false, not an exception; buffers
  // that already exist are kept and reused.
  if (!buffers_) buffers_.reset(new (std::nothrow) Buffers);
  return buffers_ != nullptr;
}

void PolygonTriangulator::release() {
  buffers_.reset();
}

std::span<Vec3> PolygonTriangulator::corners() {
  return buffers_ ? std::span<Vec3>(buffers_->corners) : std::span<Vec3>();
}

std::span<Point2> PolygonTriangulator::planeCorners() {
  return buffers_ ? std::span<Point2>(buffers_->planeCorners) : std::span<Point2>();
}

std::span<const TriangleCorners> PolygonTriangulator::triangles(const Triangulation& cut) const {
  if (!buffers_) return {};
  // cut.triangleCount comes from the last cutFace, triangulate or fan, so the span covers only the
  // triangles written for that face.
  return std::span<const TriangleCorners>(buffers_->triangles.data(), cut.triangleCount);
}

Triangulation PolygonTriangulator::cutFace(int count) {
  if (!reserve()) return {0, TriangulationResult::Fallback};
  count = std::clamp(count, 0, kMaxFaceCorners);
  const FaceFrame frame = fitPlane(std::span<const Vec3>(buffers_->corners.data(), count));
  for (int i = 0; i < count; ++i) {
    // A corner that cannot be expressed in the frame abandons the projection; the fan needs only
    // corner numbers.
    if (!projectOntoPlane(frame, buffers_->corners[i], buffers_->planeCorners[i])) {
      return fan(count);
    }
  }
  return triangulate(count);
}

Triangulation PolygonTriangulator::fan(int count) {
  // Fan from corner 0: count 5 gives {0,1,2}, {0,2,3} and {0,3,4}; fewer than three corners give
  // none.
  for (int j = 2; j < count; ++j) buffers_->triangles[j - 2] = {0, j - 1, j};
  return {std::max(count - 2, 0), TriangulationResult::Fallback};
}

// in and out are the edges into and out of the corner, so planeAngle gives the turning angle. A
// turn toward the inside gives 180 minus it. For the square (0,0),(1,0),(1,1),(0,1)
// counterclockwise at (1,0): in (1,0), out (0,1), angle 90, crossZ 1 > 0, interior 90. A straight
// corner turns by 0, gets 180 and counts as reflex.
double PolygonTriangulator::interiorAngle(int before, int at, int after,
                                          bool counterClockwise) const {
  const auto& plane = buffers_->planeCorners;
  const Point2 in = minus(plane[at], plane[before]);
  const Point2 out = minus(plane[after], plane[at]);
  const double angle = planeAngle(in, out);
  const double turn = counterClockwise ? crossZ(in, out) : crossZ(out, in);
  return turn > 0 ? 180 - angle : 180 + angle;
}

Triangulation PolygonTriangulator::triangulate(int count) {
  if (!reserve() || count < 3) return {0, TriangulationResult::Fallback};
  count = std::min(count, kMaxFaceCorners);
  auto& b = *buffers_;
  if (count == 3) {
    b.triangles[0] = {0, 1, 2};
    return {1, TriangulationResult::Complete};
  }
  const auto& plane = b.planeCorners;

  double area = 0, extent = 0;
  for (int i = 0; i < count; ++i) {
    const Point2& p = plane[i];
    const Point2& q = plane[(i + 1) % count];
    // This sum is minus twice the shoelace area, so a counterclockwise polygon comes out negative:
    // the unit square above sums to −2, giving area −1.
    area += (p[1] + q[1]) * (q[0] - p[0]);
    extent = std::max({extent, std::abs(p[0]), std::abs(p[1])});
  }
  area /= 2;
  const bool counterClockwise = area < 0;
  // A polygon without extent (all corners on the origin, or not finite) has no tolerance scale.
  if (!(extent > 0) || !std::isfinite(extent)) return fan(count);
  // Six orders below the extent, with the logarithm truncated toward zero: extent 250 gives log10
  // 2.39, so 2 and eps 1e-4, while extent 0.5 gives 0 and eps 1e-6.
  const double eps = std::pow(10.0, static_cast<int>(std::log10(extent)) - 6);

  int reflex = 0;
  double angleSum = 0;
  for (int i = 0; i < count; ++i) {
    b.positions[i] = i;
    b.angles[i] = interiorAngle((i + count - 1) % count, i, (i + 1) % count, counterClockwise);
    if (b.angles[i] >= 180) ++reflex;
    angleSum += b.angles[i];
  }
  // A simple polygon's interior angles sum to (count − 2)·180, and a folded projection breaks that
  // sum. An area below eps, or more reflex corners than count − 2, also makes the fan the result.
  if (std::abs((count - 2) * 180.0 - angleSum) > 0.001 || eps > std::abs(area) ||
      reflex > count - 2) {
    return fan(count);
  }

  int made = 0;
  // Each pass clips one ear and shrinks the polygon by one slot; positions, angles and reflex
  // describe the current size.
  for (int size = count;; --size) {
    for (int i = 0; i < size; ++i) b.order[i] = i;
    // After sorting, the last reflex slots of order hold the largest angles, which the loops below
    // treat as the reflex corners; candidates are tried smallest angle first.
    sortByKey(b.order.data(), b.angles.data(), 0, size - 1);

    int ear = -1, before = 0, after = 0;
    for (int k = 0; k < size - reflex - 1 && ear < 0; ++k) {
      const int candidate = b.order[k];
      before = (candidate + size - 1) % size;
      after = (candidate + 1) % size;
      const Point2& pa = plane[b.positions[before]];
      const Point2& pb = plane[b.positions[candidate]];
      const Point2& pc = plane[b.positions[after]];
      bool blocked = false;
      // Only the reflex slots are tested as blockers, skipping the ear's own three slots.
      for (int s = size - reflex; s < size && !blocked; ++s) {
        const int at = b.order[s];
        blocked = at != before && at != candidate && at != after &&
                  isInsideTriangle(plane[b.positions[at]], pa, pb, pc, eps);
      }
      if (!blocked) ear = candidate;
    }
    // With no unblocked ear, the triangles made so far stay in the buffer and are reported with
    // Fallback.
    if (ear < 0) return {made, TriangulationResult::Fallback};

    b.triangles[made++] = {b.positions[before], b.positions[ear], b.positions[after]};
    const int beforeBefore = (before + size - 1) % size;
    const int afterAfter = (after + 1) % size;
    // Removing the ear joins before and after, so only their angles change. Both are recomputed
    // from neighbours still at their old slots, before the shift below moves them.
    const double oldBefore = b.angles[before], oldAfter = b.angles[after];
    b.angles[before] = interiorAngle(b.positions[beforeBefore], b.positions[before],
                                     b.positions[after], counterClockwise);
    b.angles[after] = interiorAngle(b.positions[before], b.positions[after],
                                    b.positions[afterAfter], counterClockwise);
    if (oldBefore >= 180 && b.angles[before] < 180) --reflex;
    if (oldAfter >= 180 && b.angles[after] < 180) --reflex;
    // Slots after the ear move down one, making before and after adjacent.
    std::copy(b.positions.begin() + ear + 1, b.positions.begin() + size, b.positions.begin() + ear);
    std::copy(b.angles.begin() + ear + 1, b.angles.begin() + size, b.angles.begin() + ear);
    // At size 4, the clip leaves three slots, which form the last triangle.
    if (size == 4) {
      b.triangles[made++] = {b.positions[0], b.positions[1], b.positions[2]};
      return {made, TriangulationResult::Complete};
    }
  }
}

}  // namespace faltrix

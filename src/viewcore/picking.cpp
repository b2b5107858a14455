/*
 * Turns a window position into a ray and finds the triangle and edge that the ray meets.
 * `unproject` and `windowPosition` are inverse mappings built on the same eye axes and projection,
 * and `pickRay` joins a pixel's near and far unprojections. `nearestHit` tests the segment against
 * every visible triangle and respects a kept half-space; `describe` and `chooseEdge` fill the
 * PickResult. The frame-based `pickEdge` retries with eight rays two pixels around the pixel when
 * the centre ray misses.
 */
#include "viewcore/picking.h"

#include <cmath>

#include "model/modelstore.h"

namespace faltrix {
namespace {

Vec3 toDouble(const Point3f& p) {
  return {p[0], p[1], p[2]};
}

// Ray parameter (0 … 1) where the segment meets the triangle, or -1. Edges count as inside, so a
// ray through a shared edge hits both neighbours and the lower index stays.
double segmentHit(const Vec3& start, const Vec3& along, const Vec3& a, const Vec3& b,
                  const Vec3& c) {
  // u and v are barycentric coordinates of the crossing within the triangle, and t is its position
  // along the segment.
  const Vec3 e1 = difference(b, a), e2 = difference(c, a);
  Vec3 p;
  cross(along, e2, p);
  const double det = dot(e1, p);
  if (det == 0.0) return -1.0;  // the ray runs in the triangle's plane
  const double inv = 1.0 / det;
  const Vec3 s = difference(start, a);
  const double u = dot(s, p) * inv;
  // The slack widens the triangle slightly, so that rounding cannot drop a ray running exactly
  // along a shared edge.
  constexpr double slack = 1e-9;
  if (u < -slack || u > 1.0 + slack) return -1.0;
  Vec3 q;
  cross(s, e1, q);
  const double v = dot(along, q) * inv;
  if (v < -slack || u + v > 1.0 + slack) return -1.0;
  const double t = dot(e2, q) * inv;
  // t is measured along `along`, the whole start-to-end segment: 0 is the near point and 1 the far
  // point.
  return t >= 0.0 && t <= 1.0 ? t : -1.0;
}

// The unit axes of the eye: along the view, to the right and up on the screen.
void eyeAxes(const FrameSetup& f, Vec3& viewDir, Vec3& right, Vec3& up) {
  viewDir = difference(f.target, f.eye);
  normalise(viewDir);
  // `right` comes from the view direction and f.up, then `up` is rebuilt from right and view, so
  // the three axes stay orthogonal even when f.up is tilted toward the view.
  cross(viewDir, f.up, right, true);
  cross(right, viewDir, up, true);
}

}  // namespace

Vec3 unproject(const FrameSetup& f, int x, int y, double depth) {
  Vec3 viewDir, right, up;
  eyeAxes(f, viewDir, right, up);
  // A zero or negative viewport size is treated as 1, which prevents division by zero.
  const double width = f.viewportWidth > 0 ? f.viewportWidth : 1;
  const double height = f.viewportHeight > 0 ? f.viewportHeight : 1;
  const double ndcX = 2.0 * (x - f.viewportLeft) / width - 1.0;
  // Window y grows downward, so it is flipped against the height. Example: height 600,
  // viewportBottom 0 and y 0 give ndcY = 2·600/600 − 1 = 1, the top edge.
  const double ndcY = 2.0 * ((height - y) - f.viewportBottom) / height - 1.0;
  const double n = f.nearPlane, fa = f.farPlane;
  double z, xe, ye;
  if (f.perspective) {
    const double ndcZ = 2.0 * depth - 1.0;
    // Inverts the perspective depth mapping: depth 0 (ndcZ −1) gives 2fn / 2f = n, and depth 1
    // gives 2fn / 2n = f.
    z = 2.0 * fa * n / ((fa + n) - ndcZ * (fa - n));
    const double tanHalf = std::tan(f.fov / 2.0 / kDegreesPerRadian);
    xe = ndcX * z * tanHalf * f.aspect;
    ye = ndcY * z * tanHalf;
  } else {
    // Orthographic depth runs linearly from near to far.
    z = n + depth * (fa - n);
    xe = f.left + (ndcX + 1.0) / 2.0 * (f.right - f.left);
    ye = f.bottom + (ndcY + 1.0) / 2.0 * (f.top - f.bottom);
  }
  Vec3 p;
  // Eye-space coordinates return to world space by stepping from the eye along the three eye axes.
  for (int i = 0; i < 3; ++i) p[i] = f.eye[i] + z * viewDir[i] + xe * right[i] + ye * up[i];
  return p;
}

PickRay pickRay(const FrameSetup& frame, int x, int y, const std::array<double, 4>& keptSide) {
  // These are the pixel's points on the near plane and the far plane; keptSide passes through
  // unchanged.
  return {unproject(frame, x, y, 0.0), unproject(frame, x, y, 1.0), keptSide};
}

std::array<double, 2> windowPosition(const FrameSetup& f, const Vec3& p) {
  Vec3 viewDir, right, up;
  eyeAxes(f, viewDir, right, up);
  const Vec3 r = difference(p, f.eye);
  const double z = dot(r, viewDir), xe = dot(r, right), ye = dot(r, up);
  double ndcX, ndcY;
  if (f.perspective) {
    const double tanHalf = std::tan(f.fov / 2.0 / kDegreesPerRadian);
    ndcX = xe / (z * tanHalf * f.aspect);
    ndcY = ye / (z * tanHalf);
  } else {
    ndcX = 2.0 * (xe - f.left) / (f.right - f.left) - 1.0;
    ndcY = 2.0 * (ye - f.bottom) / (f.top - f.bottom) - 1.0;
  }
  const double width = f.viewportWidth > 0 ? f.viewportWidth : 1;
  const double height = f.viewportHeight > 0 ? f.viewportHeight : 1;
  // Uses the same y flip and viewport mapping as `unproject`, so projecting an unprojected pixel
  // returns that pixel up to rounding.
  return {f.viewportLeft + (ndcX + 1.0) / 2.0 * width,
          height - (f.viewportBottom + (ndcY + 1.0) / 2.0 * height)};
}

namespace {

// The visible triangle the ray meets first and the ray parameter there; -1 when none.
int32_t nearestHit(const CFaltrixDoc& doc, const PickRay& ray, double& nearest) {
  const Vec3 along = difference(ray.end, ray.start);
  int32_t found = -1;
  // Every accepted hit has t ≤ 1, so the first one always replaces this start value.
  nearest = 1e20;
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    if (!doc.triangleVisible[t]) continue;
    const Corners& c = doc.triangleVertices[t];
    const double hit = segmentHit(ray.start, along, toDouble(doc.points[c[0]]),
                                  toDouble(doc.points[c[1]]), toDouble(doc.points[c[2]]));
    // The strict `<` with ascending indices keeps the lower index when two triangles tie.
    if (hit < 0.0 || hit >= nearest) continue;
    const std::array<double, 4>& k = ray.keptSide;
    double side = k[3];
    // keptSide is a plane (a, b, c, d), and the hit is kept when a·x + b·y + c·z + d ≥ 0. A
    // rejected hit does not update nearest, so a triangle behind it can still win. Example: (0, 0,
    // 0, 1) keeps every hit.
    for (int i = 0; i < 3; ++i) side += k[i] * (ray.start[i] + hit * along[i]);
    if (side < 0.0) continue;  // cut away
    nearest = hit;
    found = t;
  }
  return found;
}

PickResult describe(const CFaltrixDoc& doc, int32_t triangle, const PickRay& ray, double t) {
  PickResult result;
  result.triangle = triangle;
  const Corners& c = doc.triangleVertices[triangle];
  for (int k = 0; k < 3; ++k) result.vertices[k] = toDouble(doc.points[c[k]]);
  result.normal = toDouble(doc.triangleNormals[triangle]);
  result.meshId = doc.meshIds[triangle];
  // Recomputes the hit point from the ray parameter.
  for (int i = 0; i < 3; ++i) result.point[i] = ray.start[i] + t * (ray.end[i] - ray.start[i]);
  return result;
}

void chooseEdge(const PickRay& ray, PickResult& result) {
  const Vec3 along = difference(ray.end, ray.start);
  double nearest = 1e300;
  for (int k = 0; k < 3; ++k) {
    const Vec3& start = result.vertices[k];
    const Vec3 direction = difference(result.vertices[(k + 1) % 3], start);
    Vec3 normal;
    // Edges parallel to the ray give a zero cross product and are skipped.
    if (!cross(along, direction, normal)) continue;
    // The distance is measured between the ray's line and the edge's line, not its segment.
    const double d = lineDistance(ray.start, along, start, direction);
    if (d < nearest) {
      nearest = d;
      result.edge = k;
    }
  }
  result.edgeStart = result.vertices[result.edge];
  result.edgeEnd = result.vertices[(result.edge + 1) % 3];
  result.edgeDirection = difference(result.edgeEnd, result.edgeStart);
}

}  // namespace

PickResult pickTriangle(const CFaltrixDoc& doc, const PickRay& ray) {
  PickResult result;
  if (doc.triangleCount <= 0) {
    // -2 marks an empty model, distinct from -1 for a miss. The frame-based `pickEdge` retries
    // neighbours only on -1.
    result.triangle = -2;
    return result;
  }
  double t;
  const int32_t triangle = nearestHit(doc, ray, t);
  return triangle < 0 ? result : describe(doc, triangle, ray, t);
}

PickResult pickEdge(const CFaltrixDoc& doc, const PickRay& ray) {
  PickResult result = pickTriangle(doc, ray);
  if (result.triangle >= 0) chooseEdge(ray, result);
  return result;
}

PickResult pickEdge(const CFaltrixDoc& doc, const FrameSetup& frame, int x, int y,
                    const std::array<double, 4>& keptSide) {
  const PickRay ray = pickRay(frame, x, y, keptSide);
  PickResult result = pickEdge(doc, ray);
  if (result.triangle != -1) return result;
  // Nothing under the pixel: the triangles seen at the window's border compete by where the
  // centre ray meets their planes.
  const Vec3 along = difference(ray.end, ray.start);
  double nearest = 1e20;
  int32_t chosen = -1;
  // Eight neighbouring pixels at ±2 in x and y; the centre pixel was already tried.
  for (int dy = -2; dy <= 2; dy += 2) {
    for (int dx = -2; dx <= 2; dx += 2) {
      if (dx == 0 && dy == 0) continue;
      double t;
      const int32_t triangle = nearestHit(doc, pickRay(frame, x + dx, y + dy, keptSide), t);
      if (triangle < 0) continue;
      const Corners& c = doc.triangleVertices[triangle];
      const Vec3 a = toDouble(doc.points[c[0]]);
      Vec3 normal;
      if (!cross(difference(toDouble(doc.points[c[1]]), a),
                 difference(toDouble(doc.points[c[2]]), a), normal))
        continue;
      const double denominator = dot(along, normal);
      if (denominator == 0.0) continue;  // seen edge-on: its plane holds the ray
      // Measures where the centre ray meets each neighbour's plane, so all candidates compete
      // along one common ray, and the nearest plane wins.
      const double planeT = dot(difference(a, ray.start), normal) / denominator;
      if (planeT < nearest) {
        nearest = planeT;
        chosen = triangle;
      }
    }
  }
  if (chosen < 0) return result;
  // The centre ray and planeT give the point on the chosen triangle's plane, which may lie outside
  // the triangle itself.
  result = describe(doc, chosen, ray, nearest);
  chooseEdge(ray, result);
  return result;
}

}  // namespace faltrix

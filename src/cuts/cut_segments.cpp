#include "cuts/cut_segments.h"

#include <utility>

#include "model/modelstore.h"

namespace faltrix {
namespace {

Vec3 toVec(const Point3f& p) {
  return {p[0], p[1], p[2]};
}

// The point between a (distance da) and b (distance db) where the distance is 0. Computed from the
// lower end, so that the two triangles of an edge give the same bits and their segments join.
Vec3 crossing(Vec3 a, double da, Vec3 b, double db) {
  if (b < a) {
    std::swap(a, b);
    std::swap(da, db);
  }
  const double s = da / (da - db);
  return {a[0] + s * (b[0] - a[0]), a[1] + s * (b[1] - a[1]), a[2] + s * (b[2] - a[2])};
}

int sign(double v) {
  return v > 0.0 ? 1 : v < 0.0 ? -1 : 0;
}

// The segment of a triangle with corners v and signed distances d, if it has one.
bool triangleSegment(const Vec3 (&v)[3], const double (&d)[3], CutSegment& segment) {
  int s[3], on = 0;
  for (int i = 0; i < 3; ++i) {
    s[i] = sign(d[i]);
    on += s[i] == 0;
  }
  if (on == 2) {
    int k = 0;
    Vec3 ends[2];
    for (int i = 0; i < 3; ++i)
      if (s[i] == 0) ends[k++] = v[i];
    segment = {ends[0], ends[1]};
    return true;
  }
  if (on == 1) {
    const int i = s[0] == 0 ? 0 : s[1] == 0 ? 1 : 2;
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    if (s[j] == s[k]) return false;
    segment = {crossing(v[j], d[j], v[k], d[k]), v[i]};
    return true;
  }
  if (on == 3 || (s[0] == s[1] && s[1] == s[2])) return false;
  // The lone corner is the one whose side differs from both others.
  const int i = s[0] != s[1] && s[0] != s[2] ? 0 : s[1] != s[0] ? 1 : 2;
  const int j = (i + 1) % 3, k = (i + 2) % 3;
  segment = {crossing(v[i], d[i], v[j], d[j]), crossing(v[i], d[i], v[k], d[k])};
  return true;
}

// Turns the segment to run along planeNormal × triangle normal: around the material
// counter-clockwise seen from the kept side.
void orient(const Vec3 (&v)[3], const Vec3& planeNormal, CutSegment& segment) {
  Vec3 normal, along;
  cross(difference(v[1], v[0]), difference(v[2], v[0]), normal);
  cross(planeNormal, normal, along);
  if (dot(difference(segment.b, segment.a), along) < 0.0) std::swap(segment.a, segment.b);
}

}  // namespace

std::vector<CutSegment> cutSegments(const CFaltrixDoc& doc, const PlanarCut& cut) {
  std::vector<CutSegment> segments;
  if (!cut.active()) return segments;
  const auto& p = cut.cutPlane;
  const FixedArray<float>* boxMin[3] = {&doc.triangleMinX, &doc.triangleMinY, &doc.triangleMinZ};
  const FixedArray<float>* boxMax[3] = {&doc.triangleMaxX, &doc.triangleMaxY, &doc.triangleMaxZ};
  const int axis = cut.cutMode - 1;
  // The plane's coordinate on its axis; the normal is ±1 there.
  const double c = cut.cutMode <= 3 ? -p[3] * cut.cutNormal[axis] : 0.0;
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    if (!doc.triangleVisible[t]) continue;
    if (cut.cutMode <= 3) {
      if ((*boxMin[axis])[t] > c || (*boxMax[axis])[t] < c) continue;
    } else {
      // Box corners nearest and farthest along the normal.
      double nearest = p[3], farthest = p[3];
      for (int j = 0; j < 3; ++j) {
        const double lo = p[j] * (*boxMin[j])[t], hi = p[j] * (*boxMax[j])[t];
        nearest += lo < hi ? lo : hi;
        farthest += lo < hi ? hi : lo;
      }
      if (nearest > 0.0 || farthest < 0.0) continue;
    }
    Vec3 v[3];
    double d[3];
    for (int i = 0; i < 3; ++i) {
      v[i] = toVec(doc.points[doc.triangleVertices[t][i]]);
      d[i] = cut.cutMode <= 3 ? v[i][axis] - c
                              : p[0] * v[i][0] + p[1] * v[i][1] + p[2] * v[i][2] + p[3];
    }
    CutSegment segment;
    if (!triangleSegment(v, d, segment)) continue;
    orient(v, {p[0], p[1], p[2]}, segment);
    segments.push_back(segment);
  }
  return segments;
}

}  // namespace faltrix

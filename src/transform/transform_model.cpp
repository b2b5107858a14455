#include "transform/transform_model.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/edge_match.h"
#include "analysis/normals.h"
#include "geom/facet_normal.h"
#include "geom/vector3.h"
#include "transform/model_resort.h"

namespace faltrix {

namespace {

// Applies `change` to one coordinate of every point, live and baseline.
template <typename Change>
void changeCoordinate(CFaltrixDoc& doc, int axis, Change change) {
  for (int32_t i = 0; i < doc.pointCount; ++i) doc.points[i][axis] = change(doc.points[i][axis]);
  for (Point3f& p : doc.baselinePoints) p[axis] = change(p[axis]);
}

// The per-triangle bounds and the model box of one axis, in the order min, max.
std::array<FixedArray<float>*, 2> triangleBounds(CFaltrixDoc& doc, int axis) {
  switch (axis) {
    case 0:
      return {&doc.triangleMinX, &doc.triangleMaxX};
    case 1:
      return {&doc.triangleMinY, &doc.triangleMaxY};
    default:
      return {&doc.triangleMinZ, &doc.triangleMaxZ};
  }
}

// Same change to the per-triangle bounds and the model box; only for increasing changes, which
// keep every minimum below its maximum.
template <typename Change>
void changeBounds(CFaltrixDoc& doc, int axis, Change change) {
  for (FixedArray<float>* bound : triangleBounds(doc, axis)) {
    for (int32_t t = 0; t < doc.triangleCount; ++t) (*bound)[t] = change((*bound)[t]);
  }
  doc.boundsMin[axis] = change(doc.boundsMin[axis]);
  doc.boundsMax[axis] = change(doc.boundsMax[axis]);
}

// Changes the points and bounds of every axis whose value `acts`, by change(coordinate, value);
// false when no axis did.
template <typename Acts, typename Change>
bool changeAxes(CFaltrixDoc& doc, const std::array<double, 3>& values, Acts acts, Change change) {
  bool changed = false;
  for (int axis = 0; axis < 3; ++axis) {
    const double value = values[axis];
    if (!acts(value)) continue;
    const auto apply = [&change, value](float c) { return change(c, value); };
    changeCoordinate(doc, axis, apply);
    changeBounds(doc, axis, apply);
    changed = true;
  }
  return changed;
}

void recomputeBaselineNormals(CFaltrixDoc& doc) {
  for (std::size_t t = 0; t < doc.baselineVertices.size(); ++t) {
    const Corners& c = doc.baselineVertices[t];
    // The zero vector for a zero-area triangle.
    facetNormal(doc.baselinePoints[c[0]], doc.baselinePoints[c[1]], doc.baselinePoints[c[2]],
                doc.baselineNormals[t]);
  }
}

// Sets the neighbour entries and match codes of edge j of t and of its partner anew from the
// corners, as the orientation repair does.
void relinkEdge(CFaltrixDoc& doc, int32_t t, int32_t j) {
  const int32_t u = doc.triangleNeighbours[t][j];
  doc.edgeMatchCodes[t][j] = 0;
  if (u < 0) return;
  if (const std::optional<EdgeMatch> match = matchTriangleEdge(doc, t, j, u)) {
    linkEdges(doc, t, j, u, *match);
  }
}

}  // namespace

bool scaleModel(CFaltrixDoc& doc, double fx, double fy, double fz) {
  if (doc.pointCount < 1) return false;
  const bool changed = changeAxes(
      doc, {fx, fy, fz}, [](double f) { return f != 0.0 && f != 1.0; },
      [](float c, double f) { return scaledCoordinate(c, f); });
  if (!changed) return false;
  recomputeNormals(doc, true);
  recomputeBaselineNormals(doc);
  restoreOrder(doc);
  return true;
}

bool translateModel(CFaltrixDoc& doc, double dx, double dy, double dz) {
  if (doc.pointCount < 1) return false;
  const bool changed = changeAxes(
      doc, {dx, dy, dz}, [](double d) { return d != 0.0; },
      [](float c, double d) { return movedCoordinate(c, d); });
  if (changed) restoreOrder(doc);
  return changed;
}

double normaliseRotationAngle(double angle) {
  if (angle < 0.0 || angle >= 360.0) {
    double k = std::trunc(angle / 360.0);
    if (angle < 0.0) k -= 1.0;
    angle -= 360.0 * k;
  }
  return angle;
}

std::pair<double, double> rotationCosineSine(double angle) {
  if (angle == 0.0 || angle == 360.0) return {1.0, 0.0};
  if (angle == 90.0) return {0.0, 1.0};
  if (angle == 180.0) return {-1.0, 0.0};
  if (angle == 270.0) return {0.0, -1.0};
  const double radians = angle / kDegreesPerRadian;
  return {std::cos(radians), std::sin(radians)};
}

void turnPoint(Point3f& p, Axis axis, double cosine, double sine) {
  // The two coordinates that turn, in right-handed order: (y, z), (z, x) or (x, y).
  constexpr int kPlanes[3][2] = {{1, 2}, {2, 0}, {0, 1}};
  const int iu = kPlanes[static_cast<int>(axis)][0];
  const int iv = kPlanes[static_cast<int>(axis)][1];
  const double u = p[iu];
  const double v = p[iv];
  p[iu] = static_cast<float>(u * cosine - v * sine);
  p[iv] = static_cast<float>(u * sine + v * cosine);
}

bool rotateModel(CFaltrixDoc& doc, Axis axis, float angle) {
  if (doc.pointCount < 1 || angle == 0.0f) return false;
  // Plain variables rather than a structured binding: clang before 16 cannot capture one.
  const std::pair<double, double> cosineSine = rotationCosineSine(normaliseRotationAngle(angle));
  const double c = cosineSine.first;
  const double s = cosineSine.second;
  const auto turn = [&](Point3f& p) { turnPoint(p, axis, c, s); };
  for (int32_t i = 0; i < doc.pointCount; ++i) turn(doc.points[i]);
  for (int32_t t = 0; t < doc.triangleCount; ++t) turn(doc.triangleNormals[t]);
  for (Point3f& p : doc.baselinePoints) turn(p);
  for (Point3f& n : doc.baselineNormals) turn(n);
  resortPoints(doc);
  resortTriangles(doc);
  return true;
}

bool mirrorModel(CFaltrixDoc& doc, MirrorPlane plane) {
  if (doc.pointCount < 1) return false;
  constexpr int kMirroredAxis[3] = {2, 1, 0};
  const int axis = kMirroredAxis[static_cast<int>(plane)];
  for (int32_t i = 0; i < doc.pointCount; ++i) doc.points[i][axis] = -doc.points[i][axis];
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    doc.triangleNormals[t][axis] = -doc.triangleNormals[t][axis];
  }
  for (Point3f& p : doc.baselinePoints) p[axis] = -p[axis];
  for (Point3f& n : doc.baselineNormals) n[axis] = -n[axis];
  resortPoints(doc);
  resortTriangles(doc);

  for (Corners& c : doc.baselineVertices) std::swap(c[1], c[2]);
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    std::swap(doc.triangleVertices[t][1], doc.triangleVertices[t][2]);
    std::swap(doc.triangleNeighbours[t][0], doc.triangleNeighbours[t][2]);
  }
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    for (int32_t j = 0; j < 3; ++j) relinkEdge(doc, t, j);
  }
  return true;
}

}  // namespace faltrix

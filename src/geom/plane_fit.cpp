// Plane fit and projection of a face: the eigenvectors of the corners' scatter matrix, with the
// eigenvalues from the closed form of the characteristic cubic.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "geom/polygon_triangulation.h"

namespace faltrix {

namespace {

using Matrix3 = std::array<Vec3, 3>;  // rows

// Unit eigenvector of the symmetric matrix s for the simple eigenvalue lambda: the largest cross
// product of two rows of s - lambda I. False when no row pair spans the complement.
bool eigenvector(const Matrix3& s, double lambda, Vec3& vector) {
  Matrix3 rows = s;
  for (int i = 0; i < 3; ++i) rows[i][i] -= lambda;
  double best = 0;
  for (const auto& [i, j] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
    Vec3 product{};
    cross(rows[i], rows[j], product);
    const double size = dot(product, product);
    if (size > best) {
      best = size;
      vector = product;
    }
  }
  return best > 0 && normalise(vector);
}

Vec3 crossed(const Vec3& a, const Vec3& b) {
  Vec3 product{};
  cross(a, b, product, true);
  return product;
}

}  // namespace

FaceFrame fitPlane(std::span<const Vec3> corners) {
  FaceFrame frame;
  if (corners.empty()) return frame;
  for (const Vec3& corner : corners) {
    for (int i = 0; i < 3; ++i) frame.origin[i] += corner[i];
  }
  for (double& value : frame.origin) value /= static_cast<double>(corners.size());

  double xx = 0, xy = 0, xz = 0, yy = 0, yz = 0, zz = 0;
  for (const Vec3& corner : corners) {
    const Vec3 d = difference(corner, frame.origin);
    xx += d[0] * d[0];
    xy += d[0] * d[1];
    xz += d[0] * d[2];
    yy += d[1] * d[1];
    yz += d[1] * d[2];
    zz += d[2] * d[2];
  }
  const double largest = std::max(
      {std::abs(xx), std::abs(xy), std::abs(xz), std::abs(yy), std::abs(yz), std::abs(zz)});
  if (!(largest > 0) || !std::isfinite(largest)) return frame;
  xx /= largest, xy /= largest, xz /= largest, yy /= largest, yz /= largest, zz /= largest;
  const Matrix3 s{{{xx, xy, xz}, {xy, yy, yz}, {xz, yz, zz}}};

  const double t = xx + yy + zz;
  const double g = xx * yy - xy * xy + xx * zz - xz * xz + yy * zz - yz * yz;
  const double d = xx * (yy * zz - yz * yz) - xy * (xy * zz - yz * xz) + xz * (xy * yz - yy * xz);
  const double p = (3 * g - t * t) / 3;
  const double h = (9 * g * t - 2 * t * t * t - 27 * d) / 54;
  const double discriminant = p * p * p / 27 + h * h;
  if (discriminant > 1e-12) return frame;

  std::array<Vec3, 3> axes;
  if (discriminant < -1e-12) {
    // Three distinct eigenvalues; the middle axis completes the right-handed frame.
    const double r = std::sqrt(-p / 3);
    const double phi = std::acos(std::clamp(-h / (r * r * r), -1.0, 1.0)) / 3;
    const double largestRoot = 2 * r * std::cos(phi) + t / 3;
    const double smallestRoot = 2 * r * std::cos(phi + 2 * std::numbers::pi / 3) + t / 3;
    if (!eigenvector(s, largestRoot, axes[0]) || !eigenvector(s, smallestRoot, axes[2])) {
      return frame;
    }
    axes[1] = crossed(axes[2], axes[0]);
  } else {
    // A double root: its eigenvectors are any two perpendicular directions normal to the simple
    // root's eigenvector.
    const double c = std::cbrt(-h);
    const double simpleRoot = 2 * c + t / 3;
    const double doubleRoot = -c + t / 3;
    Vec3 simple{};
    if (!eigenvector(s, simpleRoot, simple)) return frame;
    const Vec3 other = perpendicular(simple);
    if (simpleRoot > doubleRoot) {
      axes = {simple, other, crossed(simple, other)};
    } else {
      axes = {other, crossed(simple, other), simple};
    }
  }
  Vec3 handedness{};
  cross(axes[0], axes[1], handedness);
  if (dot(handedness, axes[2]) < 0) axes[2] = negated(axes[2]);
  frame.axes = axes;
  return frame;
}

bool projectOntoPlane(const FaceFrame& frame, const Vec3& corner, Point2& planeCorner) {
  // Solve M x = corner - origin with the axes as the columns of M, full pivoting.
  double m[3][4];
  const Vec3 rhs = difference(corner, frame.origin);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m[r][c] = frame.axes[c][r];
    m[r][3] = rhs[r];
  }
  int column[3] = {0, 1, 2};
  planeCorner = {0, 0};
  for (int k = 0; k < 3; ++k) {
    int pivotRow = k, pivotColumn = k;
    for (int r = k; r < 3; ++r) {
      for (int c = k; c < 3; ++c) {
        if (std::abs(m[r][c]) > std::abs(m[pivotRow][pivotColumn])) pivotRow = r, pivotColumn = c;
      }
    }
    const double pivot = std::abs(m[pivotRow][pivotColumn]);
    if (!(pivot > 0) || (k == 2 && pivot <= 1e-13)) return false;
    std::swap(m[k], m[pivotRow]);
    for (int r = 0; r < 3; ++r) std::swap(m[r][k], m[r][pivotColumn]);
    std::swap(column[k], column[pivotColumn]);
    for (int r = k + 1; r < 3; ++r) {
      const double factor = m[r][k] / m[k][k];
      for (int c = k; c < 4; ++c) m[r][c] -= factor * m[k][c];
    }
  }
  double x[3];
  for (int k = 2; k >= 0; --k) {
    double sum = m[k][3];
    for (int c = k + 1; c < 3; ++c) sum -= m[k][c] * x[c];
    x[k] = sum / m[k][k];
  }
  double solution[3];
  for (int k = 0; k < 3; ++k) solution[column[k]] = x[k];
  planeCorner = {solution[0], solution[1]};
  return true;
}

}  // namespace faltrix

/*
 * Sweeps an Extrusion's cross section along its spine and writes the result as facets. Each
 * distinct spine point gets a local frame from spineFrames. For each spine point, the ring lambda
 * scales, turns and places the cross section in that frame. Neighbouring rings are joined by two
 * facets per edge. When caps are asked for, the section is triangulated once and the triangles
 * serve both ends.
 */
#include "convert/extrusion.h"

#include <cmath>

namespace faltrix {
namespace {

struct Frame {
  Vec3 x{1, 0, 0};
  Vec3 y{0, 1, 0};
  Vec3 z{0, 0, 1};
};

// Segments meeting at less than 0.1 or more than 179.9 degrees leave the plane undefined.
bool definedAngle(const Vec3& a, const Vec3& b) {
  const double angle = angleDegrees(a, b);
  return angle >= 0.1 && angle <= 179.9;
}

// Frames of a straight spine: y along it, z the z axis turned with it.
Frame straightFrame(const Vec3& direction) {
  Frame f;
  Vec3 y = direction;
  if (!normalise(y)) return f;
  const double angle = angleDegrees(Vec3{0, 1, 0}, y);
  if (angle < 0.1) return f;
  // Pointing straight down leaves the rotation axis undefined, so the frame is turned half way
  // about z instead.
  if (angle > 179.9) return Frame{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
  Vec3 axis;
  cross(Vec3{0, 1, 0}, y, axis, true);
  const Matrix4 r = rotationMatrix(axis, angle / kDegreesPerRadian);
  f.y = y;
  // The rotated z axis: r applied to (0, 0, 1), in the row-major layout the ring lambda also uses.
  f.z = {r[2], r[6], r[10]};
  cross(f.y, f.z, f.x, true);
  return f;
}

// Spine-aligned frames of the distinct spine points.
std::vector<Frame> spineFrames(const std::vector<Vec3>& s, bool closed) {
  const std::size_t n = s.size();
  std::vector<Frame> frames(n);
  if (n < 2) return frames;
  std::vector<bool> defined(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    const bool end = i == 0 || i == n - 1;
    // At both ends of a closed spine, the neighbours are the point after the start and the point
    // before the end, so the seam gets one frame.
    const Vec3& next = closed && end ? s[1] : s[std::min(i + 1, n - 1)];
    const Vec3& prev = closed && end ? s[n - 2] : s[i == 0 ? 0 : i - 1];
    frames[i].y = difference(next, prev);
    normalise(frames[i].y);
    const Vec3 toNext = difference(next, s[i]), toPrev = difference(prev, s[i]);
    // Open ends never define z. A point defines it only where its two segments are not almost in
    // line.
    if ((closed || !end) && definedAngle(toNext, toPrev)) {
      cross(toNext, toPrev, frames[i].z, true);
      defined[i] = true;
    }
  }
  std::size_t firstDefined = n;
  for (std::size_t i = 0; i < n && firstDefined == n; ++i)
    if (defined[i]) firstDefined = i;
  // When all segments are in line, every point gets one frame, taken from the chord between the
  // first and last points.
  if (firstDefined == n) return std::vector<Frame>(n, straightFrame(difference(s[n - 1], s[0])));

  const Vec3* previousZ = nullptr;
  for (std::size_t i = firstDefined; i < n; ++i) {
    Frame& f = frames[i];
    if (!defined[i]) {
      f.z = frames[i - 1].z;
    } else if (previousZ && dot(f.z, *previousZ) < 0) {
      f.z = negated(f.z);
    }
    if (defined[i]) previousZ = &f.z;
    cross(f.y, f.z, f.x, true);
  }
  // Earlier points keep their own y axis and take the first defined z, as the VRML 97
  // spine-aligned plane has it; copying the whole frame would tilt the first cross section.
  for (std::size_t i = 0; i < firstDefined; ++i) {
    frames[i].z = frames[firstDefined].z;
    cross(frames[i].y, frames[i].z, frames[i].x, true);
  }
  return frames;
}

// Lists shorter than the spine repeat their last entry: with one scale entry, every spine point
// uses it. The callers replace empty lists before this is reached.
template <typename T>
const T& entry(const std::vector<T>& list, std::size_t j) {
  return list[std::min(j, list.size() - 1)];
}

}  // namespace

void writeExtrusion(const ExtrusionShape& shape, ShapeOutput out,
                    PolygonTriangulator& triangulator) {
  std::vector<Vec3> spine;
  for (const auto& p : shape.spine) spine.push_back({p[0], p[1], p[2]});
  if (spine.size() < 2) spine = {{0, 0, 0}, {0, 1, 0}};
  std::vector<std::array<double, 2>> section = shape.crossSection;
  if (section.size() < 2) section = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
  const std::vector<std::array<double, 4>> orientation =
      shape.orientation.empty() ? std::vector<std::array<double, 4>>{{0, 0, 1, 0}}
                                : shape.orientation;
  const std::vector<std::array<double, 2>> scale =
      shape.scale.empty() ? std::vector<std::array<double, 2>>{{1, 1}} : shape.scale;

  const bool spineClosed = spine.front() == spine.back();
  const bool sectionClosed = section.front() == section.back();
  std::vector<std::array<double, 2>> points{section[0]};
  for (std::size_t k = 1; k < section.size(); ++k) {
    const double dx = section[k][0] - points.back()[0], dz = section[k][1] - points.back()[1];
    // A point within 0.001 of the last kept one is dropped: (1, 1) followed by (1, 1.0005) keeps
    // only (1, 1).
    if (dx * dx + dz * dz >= 1e-6) points.push_back(section[k]);
  }

  // Frames on the spine without repeated points; a repeated point takes its neighbour's frame.
  std::vector<Vec3> distinct{spine[0]};
  std::vector<std::size_t> frameOf(spine.size(), 0);
  for (std::size_t j = 1; j < spine.size(); ++j) {
    if (squaredDistance(spine[j], distinct.back()) >= 1e-6) distinct.push_back(spine[j]);
    frameOf[j] = distinct.size() - 1;
  }
  const std::vector<Frame> frames = spineFrames(distinct, spineClosed);

  const auto ring = [&](std::size_t j) {
    const Frame& f = frames[frameOf[j]];
    const auto& o = entry(orientation, j);
    const auto& sc = entry(scale, j);
    const Matrix4 r = rotationMatrix(Vec3{o[0], o[1], o[2]}, o[3]);
    std::vector<Vec3> result;
    for (const auto& c : points) {
      // The section lies in the frame's x-z plane. It is scaled per axis, then turned by the
      // orientation's axis and angle.
      const Vec3 p{c[0] * sc[0], 0, c[1] * sc[1]};
      const Vec3 q{r[0] * p[0] + r[1] * p[1] + r[2] * p[2], r[4] * p[0] + r[5] * p[1] + r[6] * p[2],
                   r[8] * p[0] + r[9] * p[1] + r[10] * p[2]};
      Vec3 placed = spine[j];
      for (int a = 0; a < 3; ++a) placed[a] += q[0] * f.x[a] + q[1] * f.y[a] + q[2] * f.z[a];
      result.push_back(out.transform.apply(placed));
    }
    return result;
  };
  const auto facet = [&](const Vec3& a, const Vec3& b, const Vec3& c) {
    if (a != b && b != c && c != a) out.sink.writeFacet(a, b, c);
  };

  std::vector<Vec3> first = ring(0), r = first, s;
  for (std::size_t j = 1; j < spine.size(); ++j) {
    s = ring(j);
    for (std::size_t k = 1; k < points.size(); ++k) {
      // The quad between rings is cut along its longer diagonal: when s[k]–r[k-1] is longer, both
      // facets share that edge.
      if (squaredDistance(s[k], r[k - 1]) > squaredDistance(r[k], s[k - 1])) {
        facet(r[k - 1], r[k], s[k]);
        facet(s[k], s[k - 1], r[k - 1]);
      } else {
        facet(s[k - 1], r[k - 1], r[k]);
        facet(r[k], s[k], s[k - 1]);
      }
    }
    // After the swap r holds the newest ring, so once the loop ends it is the last ring, which the
    // end cap uses.
    r.swap(s);
  }

  // A closed section's repeated last point is not a cap corner: the default square's five points
  // give four corners.
  const int corners = static_cast<int>(points.size()) - (sectionClosed ? 1 : 0);
  if (corners < 3 || (!shape.beginCap && !shape.endCap) || !triangulator.reserve()) return;
  const std::span<Point2> plane = triangulator.planeCorners();
  for (int k = 0; k < corners; ++k) plane[k] = {points[k][0], points[k][1]};
  const Triangulation cut = triangulator.triangulate(corners);
  for (const TriangleCorners& t : triangulator.triangles(cut)) {
    // The begin cap takes each triangle's corners in reverse order, so it faces the opposite way
    // to the end cap.
    if (shape.beginCap) facet(first[t[2]], first[t[1]], first[t[0]]);
    if (shape.endCap) facet(r[t[0]], r[t[1]], r[t[2]]);
  }
}

}  // namespace faltrix

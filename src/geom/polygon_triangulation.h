// Cuts a face with more than three corners into triangles that keep the face's corner order: a
// best-fit plane, the corners projected into it, ear clipping by ascending interior angle, and a
// fan where the projected polygon is not simple.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "geom/vector3.h"

namespace faltrix {

// Most corners of one face or hole; the readers cut or refuse longer faces, the hole filling leaves
// longer loops open.
inline constexpr int kMaxFaceCorners = 1000;

using Point2 = std::array<double, 2>;
using TriangleCorners = std::array<std::int32_t, 3>;  // corner numbers of the face

// Plane of a face: origin (the corners' mean) and three unit axes forming a right-handed frame;
// axes[2] is the normal direction.
struct FaceFrame {
  Vec3 origin{};
  std::array<Vec3, 3> axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

// Fits the plane of least squares. Corners that all coincide, or a scatter without a clean
// decomposition, give the coordinate axes.
FaceFrame fitPlane(std::span<const Vec3> corners);

// The corner's two coordinates in the plane (its distance from the plane is dropped). False, with
// (0, 0), when the frame is singular.
bool projectOntoPlane(const FaceFrame& frame, const Vec3& corner, Point2& planeCorner);

// Angle in degrees between two plane vectors; a zero vector gives 90. Below 0.001 becomes 0,
// above 179.999 becomes 180.
double planeAngle(const Point2& u, const Point2& w);

// Whether p lies in the triangle abc or within eps of it.
bool isInsideTriangle(const Point2& p, const Point2& a, const Point2& b, const Point2& c,
                      double eps);

enum class TriangulationResult {
  Complete = 0,  // ear clipping finished
  Fallback = 1,  // fan of a polygon that is not simple, or clipping stopped early
};

struct Triangulation {
  int triangleCount = 0;
  TriangulationResult result = TriangulationResult::Complete;
};

// Work buffers for faces of up to kMaxFaceCorners corners, allocated on first use and kept until
// release(), so that each face costs no allocation.
class PolygonTriangulator {
 public:
  PolygonTriangulator();
  ~PolygonTriangulator();
  PolygonTriangulator(const PolygonTriangulator&) = delete;
  PolygonTriangulator& operator=(const PolygonTriangulator&) = delete;

  // Allocates the buffers; false when there is no memory for them.
  bool reserve();
  void release();

  // The corner buffer (kMaxFaceCorners corners in model coordinates) and the plane corner buffer.
  // Valid after a successful reserve().
  std::span<Vec3> corners();
  std::span<Point2> planeCorners();

  // Fits the plane through corners()[0 .. count), projects them and triangulates. A singular
  // projection gives the fan. count is limited to kMaxFaceCorners.
  Triangulation cutFace(int count);

  // Triangulates planeCorners()[0 .. count). Fewer than three corners give no triangle and the
  // fallback result.
  Triangulation triangulate(int count);

  // The triangles of the last cut, as corner numbers.
  std::span<const TriangleCorners> triangles(const Triangulation& cut) const;

 private:
  struct Buffers;
  Triangulation fan(int count);
  double interiorAngle(int before, int at, int after, bool counterClockwise) const;

  std::unique_ptr<Buffers> buffers_;
};

}  // namespace faltrix

/*
 * Tests the ear-cutting triangulator and the plane-fitting helpers. triangulate2d calls reserve,
 * copies a polygon's corners into the triangulator's plane corners, triangulates by corner count
 * and collects triangles as corner indices. Simple polygons must give n - 2 triangles that keep
 * the polygon's winding, cover its area and hold no other corner. Polygons that are not simple
 * report Fallback and give a fan from corner 0. planeAngle, fitPlane and projectOntoPlane are
 * checked on small exact cases.
 */
#include "geom/polygon_triangulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace faltrix::test {
namespace {

// Keeps the triangulation result together with a copy of its triangles.
struct Cut {
  Triangulation triangulation;
  std::vector<TriangleCorners> triangles;
};

Cut triangulate2d(const std::vector<Point2>& polygon) {
  PolygonTriangulator triangulator;
  // reserve is called and checked before any corner is written into planeCorners.
  EXPECT_TRUE(triangulator.reserve());
  std::copy(polygon.begin(), polygon.end(), triangulator.planeCorners().begin());
  Cut cut;
  cut.triangulation = triangulator.triangulate(static_cast<int>(polygon.size()));
  // The triangles are copied into a vector so they outlive the local triangulator.
  const auto triangles = triangulator.triangles(cut.triangulation);
  cut.triangles.assign(triangles.begin(), triangles.end());
  return cut;
}

// Half the cross product of b - a and c - a, positive for counter-clockwise corners; (0,0), (1,0),
// (0,1) gives 0.5.
double signedArea(const Point2& a, const Point2& b, const Point2& c) {
  return ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2;
}

// Shoelace sum of p×q over each edge, wrapping back to corner 0; the unit square gives 1
// counter-clockwise and -1 clockwise.
double polygonArea(const std::vector<Point2>& polygon) {
  double area = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point2& p = polygon[i];
    const Point2& q = polygon[(i + 1) % polygon.size()];
    area += p[0] * q[1] - q[0] * p[1];
  }
  return area / 2;
}

// A star of `points` tips, counter-clockwise or clockwise.
std::vector<Point2> star(int points, bool counterClockwise) {
  std::vector<Point2> polygon;
  // Corners alternate between radius 3 (even i) and radius 1 (odd i), 180/points degrees apart, so
  // 5 tips give 10 corners. The negative angle step makes the star clockwise.
  for (int i = 0; i < 2 * points; ++i) {
    const double angle = (counterClockwise ? 1 : -1) * i * std::numbers::pi / points;
    const double radius = i % 2 == 0 ? 3.0 : 1.0;
    polygon.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return polygon;
}

TEST(PolygonTriangulation, SimplePolygonsAreCutIntoEarsKeepingTheirWinding) {
  const struct {
    const char* name;
    std::vector<Point2> polygon;
  } cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
      {"star", star(5, true)},
      {"clockwise star", star(7, false)},
      {"small square", {{0, 0}, {0.01, 0}, {0.01, 0.01}, {0, 0.01}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Cut cut = triangulate2d(c.polygon);
    EXPECT_EQ(cut.triangulation.result, TriangulationResult::Complete);
    // A complete cut of n corners must give n - 2 triangles, e.g. 2 for the square and 8 for the
    // five-tip star.
    ASSERT_EQ(cut.triangles.size(), c.polygon.size() - 2);
    const double area = polygonArea(c.polygon);
    double covered = 0;
    for (const TriangleCorners& t : cut.triangles) {
      const double part = signedArea(c.polygon[t[0]], c.polygon[t[1]], c.polygon[t[2]]);
      // Each triangle's signed area must have the polygon's sign, so their product is positive.
      EXPECT_GT(part * area, 0) << "triangle against the polygon's winding";
      covered += part;
      // No corner of the polygon lies strictly inside a triangle.
      for (std::size_t k = 0; k < c.polygon.size(); ++k) {
        if (k == static_cast<std::size_t>(t[0]) || k == static_cast<std::size_t>(t[1]) ||
            k == static_cast<std::size_t>(t[2])) {
          continue;
        }
        EXPECT_FALSE(isInsideTriangle(c.polygon[k], c.polygon[t[0]], c.polygon[t[1]],
                                      c.polygon[t[2]], -1e-9));
      }
    }
    // The triangle areas must add up to the polygon's area within a relative 1e-9.
    EXPECT_NEAR(covered, area, 1e-9 * std::abs(area));
  }
}

TEST(PolygonTriangulation, PolygonsThatAreNotSimpleGiveTheFan) {
  // For four corners the fallback fan from corner 0 is (0,1,2), (0,2,3); the five corners with the
  // closing one repeated get three fan triangles.
  const std::vector<TriangleCorners> fanOfFour = {{0, 1, 2}, {0, 2, 3}};
  const struct {
    const char* name;
    std::vector<Point2> polygon;
    std::vector<TriangleCorners> triangles;
  } cases[] = {
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, fanOfFour},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, fanOfFour},
      {"all on one point", {{2, 2}, {2, 2}, {2, 2}, {2, 2}}, fanOfFour},
      {"at the origin", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, fanOfFour},
      {"closing corner repeated",
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
       {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Cut cut = triangulate2d(c.polygon);
    EXPECT_EQ(cut.triangulation.result, TriangulationResult::Fallback);
    EXPECT_EQ(cut.triangles, c.triangles);
  }
}

TEST(PolygonTriangulation, SmallCountsAndUnorderedNumbersStayBounded) {
  // Two corners give no triangle; three give the single triangle (0,1,2).
  EXPECT_EQ(triangulate2d({{0, 0}, {1, 0}}).triangles.size(), 0u);
  const Cut triangle = triangulate2d({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_EQ(triangle.triangulation.result, TriangulationResult::Complete);
  EXPECT_EQ(triangle.triangles, (std::vector<TriangleCorners>{{0, 1, 2}}));
  const double nan = std::nan("");
  // With NaN corners only the count is checked, against n - 2 = 3.
  EXPECT_LE(triangulate2d({{0, 0}, {nan, 0}, {1, nan}, {0, 1}, {2, 2}}).triangles.size(), 3u);
}

TEST(PolygonTriangulation, PlaneAnglesAreClampedAtTheEnds) {
  // A zero-length second vector counts as 90 degrees; nearly parallel and anti-parallel vectors
  // land exactly on 0 and 180.
  EXPECT_DOUBLE_EQ(planeAngle({1, 0}, {0, 2}), 90);
  EXPECT_DOUBLE_EQ(planeAngle({1, 0}, {0, 0}), 90);
  EXPECT_EQ(planeAngle({1, 0}, {1, 1e-6}), 0);
  EXPECT_EQ(planeAngle({1, 0}, {-1, 1e-6}), 180);
}

TEST(PlaneFit, FindsTheNormalOfATiltedFaceAsThirdAxis) {
  // A regular hexagon (double eigenvalue in the plane) and a rectangle (three distinct), both in
  // the plane x + y + z = 1 seen from +n.
  const Vec3 n{1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)};
  // u·n = 0 puts u in the plane, and w = n × u completes it. at(a, b) is n/√3 = (1/3, 1/3, 1/3), a
  // point of x + y + z = 1, plus a·u + b·w.
  const Vec3 u{1 / std::sqrt(2.0), -1 / std::sqrt(2.0), 0};
  Vec3 w{};
  cross(n, u, w);
  const auto at = [&](double a, double b) {
    return Vec3{n[0] / std::sqrt(3.0) + a * u[0] + b * w[0],
                n[1] / std::sqrt(3.0) + a * u[1] + b * w[1],
                n[2] / std::sqrt(3.0) + a * u[2] + b * w[2]};
  };
  std::vector<Vec3> hexagon;
  for (int i = 0; i < 6; ++i)
    hexagon.push_back(at(std::cos(i * std::numbers::pi / 3), std::sin(i * std::numbers::pi / 3)));
  const std::vector<Vec3> rectangle = {at(0, 0), at(4, 0), at(4, 1), at(0, 1)};
  for (const auto& corners : {hexagon, rectangle}) {
    const FaceFrame frame = fitPlane(corners);
    // The third axis must be ±n, and the three axes must form a right-handed frame.
    EXPECT_NEAR(std::abs(dot(frame.axes[2], n)), 1, 1e-9);
    Vec3 handed{};
    cross(frame.axes[0], frame.axes[1], handed);
    EXPECT_NEAR(dot(handed, frame.axes[2]), 1, 1e-9);
    Point2 projected{};
    // Projection keeps the distance from the frame's origin, so the projected point's length
    // equals the distance in space.
    ASSERT_TRUE(projectOntoPlane(frame, corners[1], projected));
    EXPECT_NEAR(std::hypot(projected[0], projected[1]),
                std::sqrt(squaredDistance(corners[1], frame.origin)), 1e-9);
  }
  // The rectangle is 4 long along u and 1 along w, so its first axis follows u.
  EXPECT_NEAR(std::abs(fitPlane(rectangle).axes[0][0]), std::abs(u[0]), 1e-9);  // long side first
}

}  // namespace
}  // namespace faltrix::test

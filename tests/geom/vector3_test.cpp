/*
 * Checks the vector helpers on small exact inputs. Cross products, normalising and angles are
 * tried on zero and parallel vectors. Degrees are folded into one turn, and line–plane and
 * line–line results are computed by hand.
 */
#include "geom/vector3.h"

#include <gtest/gtest.h>

namespace faltrix {
namespace {

TEST(Vector3, CrossReportsParallelInputAndNormalisesOnRequest) {
  Vec3 result;
  EXPECT_FALSE(cross({1, 0, 0}, {2, 0, 0}, result));
  EXPECT_FALSE(cross({0, 0, 0}, {0, 1, 0}, result));
  ASSERT_TRUE(cross({2, 0, 0}, {0, 3, 0}, result, true));
  EXPECT_EQ(result, (Vec3{0, 0, 1}));
  // Without the flag the product stays unnormalised: 2 × 3 gives (0,0,6).
  ASSERT_TRUE(cross({2, 0, 0}, {0, 3, 0}, result));
  EXPECT_EQ(result, (Vec3{0, 0, 6}));
}

TEST(Vector3, NormaliseLeavesZeroVectorUnchanged) {
  Vec3 zero{0, 0, 0};
  EXPECT_FALSE(normalise(zero));
  EXPECT_EQ(zero, (Vec3{0, 0, 0}));
  // |(3,0,4)| = 5, so normalising gives (0.6, 0, 0.8).
  Vec3 v{3, 0, 4};
  EXPECT_TRUE(normalise(v));
  EXPECT_DOUBLE_EQ(v[0], 0.6);
  EXPECT_DOUBLE_EQ(v[2], 0.8);
}

TEST(Vector3, AngleClampsAndTreatsZeroVectorAs90) {
  EXPECT_DOUBLE_EQ(angleDegrees({0, 0, 0}, {1, 0, 0}), 90.0);
  EXPECT_DOUBLE_EQ(angleDegrees({1, 0, 0}, {1, 0, 0}), 0.0);
  EXPECT_DOUBLE_EQ(angleDegrees({1, 0, 0}, {-1, 0, 0}), 180.0);
  EXPECT_NEAR(angleDegrees({1, 0, 0}, {1, 1, 0}), 45.0, 1e-12);
}

TEST(Vector3, NormaliseDegreesBringsAnglesIntoOneTurn) {
  struct Case {
    double in, out;
  };
  // -90 + 360 = 270, 725 - 2·360 = 5, and whole turns give 0.
  for (const Case& c : {Case{-90, 270}, Case{360, 0}, Case{725, 5}, Case{0, 0}, Case{-720, 0}}) {
    EXPECT_DOUBLE_EQ(normaliseDegrees(c.in), c.out) << c.in;
  }
}

TEST(Vector3, PerpendicularIsUnitAndOrthogonal) {
  for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 0, 1}, Vec3{0.6, 0.8, 0}, Vec3{-0.6, 0, 0.8}}) {
    const Vec3 p = perpendicular(v);
    EXPECT_NEAR(dot(p, v), 0.0, 1e-12);
    EXPECT_NEAR(dot(p, p), 1.0, 1e-12);
  }
}

TEST(Vector3, LinePlaneIntersectionAndLineDistance) {
  Vec3 hit;
  // A line parallel to the plane gives no hit; the line from (1,2,5) along (0,0,-2) meets z = 1 at
  // (1,2,1).
  EXPECT_FALSE(intersectLinePlane({0, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, hit));
  ASSERT_TRUE(intersectLinePlane({1, 2, 5}, {0, 0, -2}, {0, 0, 1}, {0, 0, 1}, hit));
  EXPECT_EQ(hit, (Vec3{1, 2, 1}));
  EXPECT_DOUBLE_EQ(lineDistance({0, 0, 0}, {1, 0, 0}, {0, 0, 3}, {0, 1, 0}), 3.0);
  // The skew case gives 3, the gap between the x axis and the y-parallel line at z = 3. The
  // parallel case gives 4, the gap to the line through (5,0,4).
  EXPECT_DOUBLE_EQ(lineDistance({0, 0, 0}, {1, 0, 0}, {5, 0, 4}, {2, 0, 0}), 4.0);
}

}  // namespace
}  // namespace faltrix

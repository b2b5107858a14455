/*
 * Checks Rotation, built from a centre, an axis and degrees: rotatePoint turns about the axis
 * through the centre, and rotateDirection turns without it.
 */
#include "geom/rotation.h"

#include <gtest/gtest.h>

namespace faltrix {
namespace {

void expectNear(const Vec3& actual, const Vec3& expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << "component " << i;
}

TEST(Rotation, QuarterTurnAboutZThroughACentre) {
  // About z through (1,1,0), the point 1 along x from the centre turns to 1 along y, giving
  // (1,2,7).
  const Rotation rotation({1, 1, 0}, {0, 0, 2}, 90);
  expectNear(rotation.rotatePoint({2, 1, 7}), {1, 2, 7});
  expectNear(rotation.rotateDirection({1, 0, 0}), {0, 1, 0});
}

TEST(Rotation, NegativeAngleEqualsItsComplement) {
  const Rotation minus({0, 0, 0}, {1, 1, 1}, -30);
  const Rotation plus({0, 0, 0}, {1, 1, 1}, 330);
  expectNear(minus.rotatePoint({3, -2, 5}), plus.rotatePoint({3, -2, 5}));
}

}  // namespace
}  // namespace faltrix

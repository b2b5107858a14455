#include "viewcore/grid_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace faltrix {
namespace {

TEST(GridLayout, StepAndRangeFollowTheModelSize) {
  struct Case {
    Vec3 min, max;
    double step;
    bool halfStep;
    Vec3 start, end;
  };
  const Case cases[] = {
      // extent 100.2: d = 2, w = 10 lies within 6 … 30 steps
      {{0, 0, 0}, {100, 100, 100}, 10, false, {-10, -10, -10}, {110, 110, 110}},
      // extent 7.2: w = 0.1 gives 72 steps, so w = 1
      {{0, 0, 0}, {7, 7, 7}, 1, false, {-1, -1, -1}, {8, 8, 8}},
      // a tiny model: never less than 1 unit per step
      {{0, 0, 0}, {0.2, 0.2, 0.2}, 1, false, {-1, -1, -1}, {1, 1, 1}},
      // extent 40.2: w = 1 gives 40 steps, so w = 10, then fewer than 6 halve it to 5
      {{0, 0, 0}, {40, 40, 40}, 5, true, {-5, -5, -5}, {45, 45, 45}},
      // a flat model: the small side halves the step once more (10 -> 5)
      {{0, 0, 0}, {100, 100, 10}, 5, true, {-5, -5, -5}, {105, 105, 15}},
      // w = 2.5 after two halvings becomes 5
      {{0, 0, 0}, {50, 50, 10}, 5, true, {-5, -5, -5}, {55, 55, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.max[0] << " " << c.max[2]);
    const GridLayout g = gridLayoutFor(c.min, c.max);
    EXPECT_DOUBLE_EQ(g.step, c.step);
    EXPECT_EQ(g.halfStep, c.halfStep);
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(g.start[i], c.start[i]) << i;
      EXPECT_DOUBLE_EQ(g.end[i], c.end[i]) << i;
    }
  }
}

TEST(GridLayout, HugeModelsKeepAboutThirtySteps) {
  for (double size : {1e5, 1e7, 1e12}) {
    const GridLayout g = gridLayoutFor({0, 0, 0}, {size, size, size});
    const double steps = (g.end[0] - g.start[0]) / g.step;
    EXPECT_LE(steps, 32.0) << size;
    EXPECT_GE(steps, 3.0) << size;
  }
}

TEST(GridLayout, EmptyOrBrokenBoxGivesTheSmallestGrid) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& [min, max] : {std::pair<Vec3, Vec3>{{inf, inf, inf}, {-inf, -inf, -inf}},
                                 {{0, 0, std::nan("")}, {1, 1, 1}}}) {
    const GridLayout g = gridLayoutFor(min, max);
    EXPECT_DOUBLE_EQ(g.step, 1.0);
    EXPECT_DOUBLE_EQ(g.start[2], -1.0);
    EXPECT_DOUBLE_EQ(g.end[2], 1.0);
  }
}

TEST(GridLayout, LabelsAndLineValues) {
  const GridLayout g = gridLayoutFor({0, 0, 0}, {7, 7, 7});
  EXPECT_EQ(gridLabelText(g, 0), "-1\n0\n1\n2\n3\n4\n5\n6\n7\n8");
  // The label box leaves room for "-1" (2 characters) and "8" (1 character).
  EXPECT_DOUBLE_EQ(g.labelMin[0], -1 - 2 * 0.4 - 0.25);
  EXPECT_DOUBLE_EQ(g.labelMax[0], 8 + 1 * 0.4 + 0.25);
  EXPECT_EQ(gridMajorValues(g, 1).size(), 10u);
  const auto half = gridHalfValues(g, 2);
  ASSERT_EQ(half.size(), 9u);
  EXPECT_DOUBLE_EQ(half.front(), -0.5);
  // Fine lines every 0.1 without the major and half positions: 8 per step.
  const auto fine = gridFineValues(g, 0);
  EXPECT_EQ(fine.size(), 9u * 8u);
  EXPECT_NEAR(fine.front(), -0.9, 1e-12);
  for (double v : fine) EXPECT_GT(std::abs(v * 2 - std::round(v * 2)), 1e-9) << v;
  EXPECT_DOUBLE_EQ(gridLabelHeight(g, false), 1.0 / 3);
  EXPECT_DOUBLE_EQ(gridLabelHeight(g, true), 0.4);
}

TEST(GridLayout, HalvedStepHasNoDashedLinesAndFifthFineLines) {
  const GridLayout g = gridLayoutFor({0, 0, 0}, {40, 40, 40});
  ASSERT_TRUE(g.halfStep);
  EXPECT_TRUE(gridHalfValues(g, 0).empty());
  EXPECT_EQ(gridFineValues(g, 0).size(), 10u * 4u);  // w / 5 apart, 4 per step
  EXPECT_EQ(gridValueText(2.5e-7), "2.5e-07");
}

// The plane moves to the far side when the view direction's component changes sign.
TEST(GridLayout, PlaneLiesOnTheFarSide) {
  const GridLayout g = gridLayoutFor({0, 0, 0}, {100, 100, 100});
  EXPECT_DOUBLE_EQ(gridPlaneOffset(g, 2, -1.0), -12.5);
  EXPECT_DOUBLE_EQ(gridPlaneOffset(g, 2, 0.5), 112.5);
}

}  // namespace
}  // namespace faltrix

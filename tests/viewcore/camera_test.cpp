/*
 * Tests the camera of OglView. The standard views and the fit of a model box are covered, along
 * with a depth box that widens only the near and far planes. Also tested are modelBoxesFor far
 * from the origin, and setModelBoxKeepView, which keeps the picture after the model moves or
 * grows. Each case sets the viewport and model box before calling setupFrame and reads the view
 * vectors after it. The keep-view tests compare frames taken before and after the box change.
 */
#include "viewcore/camera.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace faltrix {
namespace {

TEST(Camera, TopViewOfACubeLooksDownOnItsCentreWithTheViewportAspect) {
  OglView camera(1);
  camera.setViewport(0, 800, 600, 0);
  camera.setModelBox({0, 0, 0}, {10, 10, 10});
  const FrameSetup f = camera.setupFrame();
  EXPECT_EQ(f.target, (Vec3{5, 5, 5}));
  EXPECT_EQ(camera.viewDir(), (Vec3{0, 0, -1}));
  EXPECT_DOUBLE_EQ(f.left, -f.right);
  EXPECT_DOUBLE_EQ(f.bottom, -f.top);
  EXPECT_NEAR((f.right - f.left) / (f.top - f.bottom), 800.0 / 600.0, 1e-12);
  EXPECT_GE(f.top, 5.0);  // the whole box is inside the window
  EXPECT_GT(f.eye[2], 10.0);
  EXPECT_LT(f.nearPlane, f.farPlane);
  EXPECT_EQ(f.viewportWidth, 800);
  EXPECT_EQ(f.viewportHeight, 600);
}

// The grid behind the model stays inside the depth range without changing the fit.
TEST(Camera, DepthBoxWidensTheDepthRangeOnly) {
  OglView plain(1), withGrid(1);
  for (OglView* camera : {&plain, &withGrid}) {
    camera->setViewport(0, 800, 600, 0);
    camera->setModelBox({0, 0, 0}, {10, 10, 10});
  }
  withGrid.setDepthBox({-5, -5, -5}, {15, 15, 15});
  const FrameSetup a = plain.setupFrame(), b = withGrid.setupFrame();
  // For a cube of depth 10 seen from above, the planes are exactly 10 apart.
  EXPECT_DOUBLE_EQ(a.farPlane - a.nearPlane, 10.0);
  // The depth box reaches 5 beyond the cube on each side, so each plane moves out by 5. The eye
  // and the window stay as they were.
  EXPECT_DOUBLE_EQ(b.nearPlane, a.nearPlane - 5.0);
  EXPECT_DOUBLE_EQ(b.farPlane, a.farPlane + 5.0);
  EXPECT_EQ(a.eye, b.eye);
  EXPECT_DOUBLE_EQ(a.top, b.top);
}

TEST(Camera, StandardViewsHaveTheirOrientations) {
  const struct {
    int type;
    Vec3 viewDir, up;
  } cases[] = {{1, {0, 0, -1}, {0, 1, 0}}, {2, {0, 0, 1}, {0, 1, 0}}, {3, {1, 0, 0}, {0, 0, 1}},
               {4, {-1, 0, 0}, {0, 0, 1}}, {5, {0, 1, 0}, {0, 0, 1}}, {6, {0, -1, 0}, {0, 0, 1}}};
  for (const auto& c : cases) {
    OglView camera(1);
    camera.setStandardView(c.type);
    camera.setupFrame();
    EXPECT_EQ(camera.viewDir(), c.viewDir) << c.type;
    EXPECT_EQ(camera.up(), c.up) << c.type;
  }
  OglView iso(7);
  iso.setupFrame();
  EXPECT_NEAR(dot(iso.right(), {0, 0, 1}), 0.0, 1e-12);
  EXPECT_GT(iso.up()[2], 0.0);
}

TEST(Camera, ModelBoxesHoldTheOriginAndTheAxisTips) {
  const ModelBoxes boxes = modelBoxesFor({10, 10, 10}, {20, 30, 40});
  EXPECT_DOUBLE_EQ(boxes.axisLength, 9.0);
  EXPECT_DOUBLE_EQ(boxes.centreMin[0], 15 - 5.5);
  EXPECT_DOUBLE_EQ(boxes.modelMin[0], 10 - 11.0);  // 0 … 20 enlarged by 10 %
  EXPECT_DOUBLE_EQ(boxes.modelMax[2], 20 + 22.0);
  // Far from the origin the boxes frame the model alone.
  const ModelBoxes far = modelBoxesFor({100000, 0, 0}, {100010, 10, 10});
  // Far from the origin the box is centred on the model: centre 100005 minus half-extent 5
  // enlarged by 10 %, giving 5.5.
  EXPECT_DOUBLE_EQ(far.modelMin[0], 100005 - 5.5);
  // The same on z: centre 5 plus 5.5.
  EXPECT_DOUBLE_EQ(far.modelMax[2], 5 + 5.5);
}

double tanHalf(double fov) {
  // tan(fov / 2) times a distance is the half height seen at that distance, so two such products
  // compare picture sizes.
  return std::tan(fov / 2 / kDegreesPerRadian);
}

TEST(Camera, TransformedModelKeepsTheView) {
  // A move across the view leaves the picture where it was; one along the view moves the target.
  const struct {
    Vec3 shift;
    Vec3 target;
  } cases[] = {{{20, -7, 0}, {5, 5, 5}}, {{0, 0, 20}, {5, 5, 25}}};
  for (const auto& c : cases) {
    OglView camera(1);
    camera.setViewport(0, 800, 600, 0);
    camera.setModelBox({0, 0, 0}, {10, 10, 10});
    const FrameSetup before = camera.setupFrame();
    // The new box is the old one moved by the shift.
    camera.setModelBoxKeepView(c.shift, {10 + c.shift[0], 10 + c.shift[1], 10 + c.shift[2]});
    const FrameSetup after = camera.setupFrame();
    EXPECT_EQ(after.target, c.target);
    EXPECT_EQ(camera.viewDir(), (Vec3{0, 0, -1}));
    EXPECT_EQ((std::array{after.left, after.right, after.bottom, after.top}),
              (std::array{before.left, before.right, before.bottom, before.top}));
    EXPECT_EQ(after.eye[0], before.eye[0]);
    EXPECT_EQ(after.eye[1], before.eye[1]);
    // The eye keeps its distance to the new target; seen from the old one the angle narrows.
    EXPECT_NEAR(distance(after.eye, after.target), distance(before.eye, before.target), 1e-9);
    // The half height seen at the old target is unchanged, so the picture keeps its scale there.
    EXPECT_NEAR(tanHalf(after.fov) * distance(after.eye, before.target),
                tanHalf(before.fov) * distance(before.eye, before.target), 1e-9);
  }
}

TEST(Camera, ShowsBoxTellsWhetherTheModelIsInThePicture) {
  for (bool perspective : {false, true}) {
    OglView camera(7);
    camera.setViewport(0, 800, 600, 0);
    camera.setPerspective(perspective);
    camera.setModelBox({0, 0, 0}, {10, 10, 10});
    camera.setupFrame();
    // The test expects a box inside the cube to be shown, a box four times larger not to be, and a
    // box 100 away along x not to be, in both projections.
    EXPECT_TRUE(camera.showsBox({1, 1, 1}, {9, 9, 9})) << perspective;
    EXPECT_FALSE(camera.showsBox({0, 0, 0}, {40, 40, 40})) << perspective;
    EXPECT_FALSE(camera.showsBox({100, 0, 0}, {101, 1, 1})) << perspective;
  }
}

TEST(Camera, GrownModelNarrowsThePerspectiveToKeepTheView) {
  OglView camera(1);
  camera.setViewport(0, 800, 600, 0);
  camera.setPerspective(true);
  camera.setModelBox({0, 0, 0}, {10, 10, 10});
  const FrameSetup before = camera.setupFrame();
  camera.setModelBoxKeepView({-5, -5, -5}, {15, 15, 15});
  const FrameSetup after = camera.setupFrame();
  const double d1 = distance(before.eye, before.target), d2 = distance(after.eye, before.target);
  EXPECT_GT(d2, d1);  // the eye backs off for the bigger box
  EXPECT_LT(after.fov, before.fov);
  // Equal products mean the old target is seen at the same size despite the longer distance.
  EXPECT_NEAR(tanHalf(after.fov) * d2, tanHalf(before.fov) * d1, 1e-9);
  // A free view now: a standard view fits the new box again.
  camera.setStandardView(1);
  // Choosing a standard view fits the grown box again, which widens the angle.
  EXPECT_GT(camera.setupFrame().fov, after.fov);
}

}  // namespace
}  // namespace faltrix

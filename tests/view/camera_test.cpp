/*
 * Tests the camera framing of OglView. View type 1 of a cube from 0 to 10 on an 800 by 600
 * viewport must look straight down at the centre, with a symmetric window in the viewport's
 * aspect. Standard views 1 to 6 must have their view and up vectors, and view 7 must keep its
 * right vector horizontal. modelBoxesFor must give the axis length and the enlarged boxes for a
 * sample box.
 */
#include "view/camera.h"

#include <gtest/gtest.h>

namespace faltrix {
namespace {

TEST(Camera, TopViewOfACubeLooksDownOnItsCentreWithTheViewportAspect) {
  OglView camera(1);
  camera.setViewport(0, 800, 600, 0);
  camera.setModelBox({0, 0, 0}, {10, 10, 10});
  const FrameSetup f = camera.setupFrame();
  EXPECT_EQ(f.target, (Vec3{5, 5, 5}));
  EXPECT_EQ(camera.viewDir(), (Vec3{0, 0, -1}));
  // The window is symmetric about the target in both directions.
  EXPECT_DOUBLE_EQ(f.left, -f.right);
  EXPECT_DOUBLE_EQ(f.bottom, -f.top);
  // Width over height equals 800 / 600, so the picture is not stretched.
  EXPECT_NEAR((f.right - f.left) / (f.top - f.bottom), 800.0 / 600.0, 1e-12);
  EXPECT_GE(f.top, 5.0);  // the whole box is inside the window
  EXPECT_GT(f.eye[2], 10.0);
  EXPECT_LT(f.nearPlane, f.farPlane);
  EXPECT_EQ(f.viewportWidth, 800);
  EXPECT_EQ(f.viewportHeight, 600);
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
}

}  // namespace
}  // namespace faltrix

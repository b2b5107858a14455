// The camera driven by mouse, wheel and keys: zoom steps, pan, trackball and axis rotations,
// centring, zoom-all and the alignment with an edge.
#include <gtest/gtest.h>

#include <cmath>

#include "viewcore/axis_alignment.h"
#include "viewcore/camera.h"
#include "viewcore/picking.h"
#include "viewcore/virtual_keys.h"

namespace faltrix {
namespace {

// Compares coordinate by coordinate within 1e-9 and names the quantity and index on failure.
void expectNear(const Vec3& actual, const Vec3& expected, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " [" << i << "]";
}

// A 800 × 600 view of the cube 0 … 10, fitted in the given standard view.
OglView cubeCamera(int viewType) {
  OglView camera(viewType);
  camera.setViewport(0, 800, 600, 0);
  camera.setModelBox({0, 0, 0}, {10, 10, 10});
  camera.setCentreBox({0, 0, 0}, {10, 10, 10});
  // Fits the frame once, so each test starts from a camera fitted to the cube.
  camera.setupFrame();
  return camera;
}

// Distance of p from the line through the origin along the unit vector a.
double distanceFromAxis(const Vec3& p, const Vec3& a) {
  const double along = dot(p, a);
  // Squared length of p minus the square of its part along a, by Pythagoras; max keeps a tiny
  // negative from rounding out of sqrt.
  return std::sqrt(std::max(0.0, dot(p, p) - along * along));
}

// Each notch multiplies the zoom by 0.95, 0.9 or 0.85 for speed 0, 1 or 2, and negative notches
// divide by it: speed 0 with −2 notches gives 1 / 0.95². PageUp acts as one notch in and PageDown
// as one out.
TEST(Navigation, WheelAndPageKeysZoomByTheSpeedsStep) {
  const struct {
    int zoomSpeed;
    int notches;  // 0: the keys below instead
    int key;
    double zoom;
  } cases[] = {
      {1, 1, 0, 0.9},
      {1, -1, 0, 1 / 0.9},
      {1, 3, 0, 0.9 * 0.9 * 0.9},
      {2, 1, 0, 0.85},
      {0, 1, 0, 0.95},
      {0, -2, 0, 1 / (0.95 * 0.95)},
      {1, 0, vk::PageUp, 0.9},
      {1, 0, vk::PageDown, 1 / 0.9},
      {2, 0, vk::PageUp, 0.85},
  };
  for (const auto& c : cases) {
    OglView camera = cubeCamera(1);
    camera.setSpeeds(c.zoomSpeed, 1);
    if (c.notches != 0)
      camera.wheel(c.notches);
    else
      camera.keyDown(c.key);
    EXPECT_NEAR(camera.zoom(), c.zoom, 1e-12) << c.zoomSpeed << " " << c.notches << " " << c.key;
  }
}

// Only the wheel notch counts: right and top end at 0.9 of their old values, so zoomBy ignores
// both 0 and −2. In either projection the eye stays and the field of view narrows.
TEST(Navigation, ZoomShrinksTheWindowOrTheFieldOfViewAndKeepsTheEye) {
  for (bool perspective : {false, true}) {
    OglView camera = cubeCamera(1);
    camera.setPerspective(perspective);
    const FrameSetup before = camera.setupFrame();
    camera.wheel(1);
    camera.zoomBy(0.0);  // ignored
    camera.zoomBy(-2.0);
    const FrameSetup after = camera.setupFrame();
    EXPECT_EQ(after.eye, before.eye) << perspective;
    EXPECT_NEAR(after.right, before.right * 0.9, 1e-9) << perspective;
    EXPECT_NEAR(after.top, before.top * 0.9, 1e-9) << perspective;
    EXPECT_LT(after.fov, before.fov) << perspective;
  }
}

// Dragging 80 right and 60 up in 800 × 600 shifts target and eye alike by a = 80/800 of the
// frame's width and b = 60/600 of its height. It also turns the camera into a free view, type 8.
TEST(Navigation, LeftDragPansAcrossTheViewAndCommitsOnRelease) {
  OglView camera = cubeCamera(1);
  const FrameSetup fit = camera.setupFrame();
  const Vec3 eye = camera.eye(), target = camera.target();
  camera.mouseButton(1, 1, 400, 300);
  camera.mouseMove(true, false, false, 480, 240);  // 80 right, 60 up
  camera.setupFrame();
  const double a = 80.0 / 800 * (fit.right - fit.left);
  const double b = 60.0 / 600 * (fit.bottom - fit.top);
  expectNear(camera.target(), {target[0] - a, target[1] + b, target[2]}, "target");
  expectNear(camera.eye(), {eye[0] - a, eye[1] + b, eye[2]}, "eye");
  EXPECT_EQ(camera.viewType(), 8);
  // Release commits the pan, so a later press elsewhere starts from it and does not jump.
  camera.mouseButton(1, 0, 480, 240);
  camera.setupFrame();
  const Vec3 panned = camera.target();
  // A new drag starts from the committed camera.
  camera.mouseButton(1, 1, 100, 100);
  camera.setupFrame();
  expectNear(camera.target(), panned, "after a new press");
}

// A horizontal drag turns about the screen's up axis through the centre 5, 5, 5: up stays, the
// view direction gains x but no y, and the eye keeps its distance.
TEST(Navigation, RightDragTurnsAboutTheGeometryCentre) {
  OglView camera = cubeCamera(1);
  const double distance = camera.eyeDistance();
  camera.mouseButton(2, 1, 400, 300);
  camera.mouseMove(false, true, false, 600, 300);  // horizontal: about the screen's up axis
  camera.setupFrame();
  EXPECT_EQ(camera.viewType(), 8);
  expectNear(camera.up(), {0, 1, 0}, "up");
  EXPECT_NEAR(camera.viewDir()[1], 0.0, 1e-12);
  EXPECT_GT(std::abs(camera.viewDir()[0]), 0.1);
  expectNear(camera.target(), {5, 5, 5}, "target");
  EXPECT_NEAR(distance, std::sqrt(squaredDistance(camera.eye(), camera.target())), 1e-9);
  EXPECT_NEAR(dot(camera.right(), camera.viewDir()), 0.0, 1e-12);
}

TEST(Navigation, TinyDragsLeaveTheCameraAndReleaseCommits) {
  OglView camera = cubeCamera(1);
  camera.mouseButton(2, 1, 400, 300);
  // One pixel turns less than the minimum angle, so the direction and standard view type 1 stay.
  camera.mouseMove(false, true, false, 401, 300);  // far below 0.5 degrees after the gain
  camera.setupFrame();
  EXPECT_EQ(camera.viewDir(), (Vec3{0, 0, -1}));
  EXPECT_EQ(camera.viewType(), 1);

  camera.mouseMove(false, true, false, 500, 350);
  camera.keyUp(vk::X);  // any key release ends the drag
  camera.setupFrame();
  // The key release ended the drag and committed the turn; later moves and presses must leave it.
  const Vec3 turned = camera.viewDir();
  EXPECT_NE(turned, (Vec3{0, 0, -1}));
  camera.mouseMove(false, true, false, 700, 100);  // no drag running any more
  camera.mouseButton(2, 1, 700, 100);
  camera.setupFrame();
  expectNear(camera.viewDir(), turned, "committed");
}

// With an axis through the origin, the marker reports 2 and an axis pointing to the screen's up
// side. Two crossing drags make sure one of them runs across the axis. The view must turn more
// than one degree while its part along the axis and the eye's distance from the axis stay fixed.
TEST(Navigation, AxisModesTurnAboutTheirAxisOnly) {
  const Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
  for (const Vec3& axis : axes) {
    OglView camera = cubeCamera(7);
    camera.setRotationAxis({0, 0, 0}, axis, axis);
    Vec3 p1, p2, stored;
    ASSERT_EQ(camera.rotationMarker(p1, p2, stored), 2);
    Vec3 unit = stored;
    normalise(unit);
    EXPECT_GE(dot(unit, camera.up()), 0.0);
    const Vec3 dirBefore = camera.viewDir(), eyeBefore = camera.eye();
    // Drags both ways across the screen: whichever is perpendicular to the axis turns the view.
    camera.mouseButton(2, 1, 400, 300);
    camera.mouseMove(false, true, false, 520, 380);
    camera.mouseButton(2, 0, 520, 380);
    camera.setupFrame();
    camera.mouseButton(2, 1, 400, 300);
    camera.mouseMove(false, true, false, 480, 180);
    camera.mouseButton(2, 0, 480, 180);
    camera.setupFrame();
    EXPECT_GT(angleDegrees(dirBefore, camera.viewDir()), 1.0) << axis[0] << axis[1] << axis[2];
    EXPECT_NEAR(dot(camera.viewDir(), unit), dot(dirBefore, unit), 1e-9);
    EXPECT_NEAR(distanceFromAxis(camera.eye(), unit), distanceFromAxis(eyeBefore, unit), 1e-9);
  }
}

// Narrowing to 400 × 600 refits the turned view: it stays free with its direction, the zoom
// returns to 1 and width over height becomes 400/600.
TEST(Navigation, ResizingRefitsAFreeViewInItsOwnOrientation) {
  OglView camera = cubeCamera(1);
  camera.mouseButton(2, 1, 400, 300);
  camera.mouseMove(false, true, false, 500, 380);
  camera.mouseButton(2, 0, 500, 380);
  camera.setupFrame();
  const Vec3 turned = camera.viewDir();
  camera.wheel(2);
  camera.setViewport(0, 400, 600, 0);
  const FrameSetup f = camera.setupFrame();
  EXPECT_EQ(camera.viewType(), 8);
  expectNear(camera.viewDir(), turned, "viewDir");
  EXPECT_EQ(camera.zoom(), 1.0);
  EXPECT_NEAR((f.right - f.left) / (f.top - f.bottom), 400.0 / 600.0, 1e-12);
}

// Seen from the top, point 10, 10, 10 lies 5 to the right of the target, and turning about it
// keeps that offset. A standard view afterwards drops the axis mode.
TEST(Navigation, RotationCentresAndStandardViewsResettingThem) {
  OglView camera = cubeCamera(1);
  Vec3 p1, p2, axis;
  camera.setRotationPoint({10, 10, 10});
  EXPECT_EQ(camera.rotationMarker(p1, p2, axis), 1);
  EXPECT_EQ(p1, (Vec3{10, 10, 10}));
  camera.mouseButton(2, 1, 400, 300);
  camera.mouseMove(false, true, false, 600, 300);
  camera.mouseButton(2, 0, 600, 300);
  camera.setupFrame();
  // The rotation point stays where it is in relation to the camera's line through it.
  const Vec3 toPoint = difference({10, 10, 10}, camera.target());
  EXPECT_NEAR(dot(toPoint, camera.right()), 5.0, 1e-9);
  camera.clearRotationMode();
  EXPECT_EQ(camera.rotationMode(), 0);
  camera.setRotationAxis({0, 0, 0}, {0, 0, -1}, {0, 0, -1});
  camera.setStandardView(2);
  EXPECT_EQ(camera.rotationMode(), 0);
}

// With Shift held, a press only requests centring. y counts from the bottom, so 100 in a window
// 600 high reads 500. Centring on 2, 3, 0 moves target and eye across the view to x 2, y 3. A
// double click, state 2, fits the centre box again.
TEST(Navigation, ShiftPressCentresAndDoubleClickFitsTheCentreBox) {
  OglView camera = cubeCamera(1);
  camera.keyDown(vk::Shift);
  camera.mouseButton(1, 1, 100, 100);
  EXPECT_TRUE(camera.centreRequested());
  EXPECT_EQ(camera.centreX(), 100);
  EXPECT_EQ(camera.centreY(), 500);
  const Vec3 eye = camera.eye();
  camera.centreOn({2, 3, 0});  // only the move across the line of sight counts
  EXPECT_FALSE(camera.centreRequested());
  expectNear(camera.target(), {2, 3, 5}, "target");
  expectNear(camera.eye(), {2, 3, eye[2]}, "eye");
  camera.mouseButton(1, 0, 100, 100);
  camera.keyUp(vk::Shift);

  camera.wheel(5);
  camera.mouseButton(1, 2, 100, 100);
  EXPECT_EQ(camera.zoom(), 1.0);
  expectNear(camera.target(), {5, 5, 5}, "zoom all");
}

// A press and release without moving must keep the camera that moved with the model, not restore
// the one from before.
TEST(Navigation, ADragAfterATransformationStartsFromTheMovedCamera) {
  OglView camera = cubeCamera(1);
  camera.setModelBoxKeepView({20, 0, 0}, {30, 10, 10});
  const FrameSetup moved = camera.setupFrame();
  camera.mouseButton(1, 1, 400, 300);
  camera.mouseButton(1, 0, 400, 300);
  const FrameSetup after = camera.setupFrame();
  EXPECT_EQ(after.eye, moved.eye);
  EXPECT_EQ(after.target, moved.target);
}

TEST(Navigation, ZoomAllWithoutAModelDoesNothing) {
  OglView camera(1);
  camera.setupFrame();
  const Vec3 eye = camera.eye();
  // Insert asks for zoom-all; with no model box the eye stays.
  camera.keyDown(vk::Insert);
  EXPECT_EQ(camera.eye(), eye);
}

// The vector is normalised and, when it points away from the old view, reversed towards it. A zero
// vector keeps the old direction, and so does a turn under 0.01 degrees: 1e-6 sideways is about
// 0.00006 degrees. Up stays perpendicular and the target stays fixed.
TEST(Navigation, AlignViewDirection) {
  const struct {
    Vec3 v;
    Vec3 viewDir;
  } cases[] = {
      {{1, 0, -1}, {std::sqrt(0.5), 0, -std::sqrt(0.5)}},
      {{-1, 0, 1}, {std::sqrt(0.5), 0, -std::sqrt(0.5)}},  // flipped towards the old one
      {{0, 0, 0}, {0, 0, -1}},                             // zero: unchanged
      {{1e-6, 0, -1}, {0, 0, -1}},                         // below 0.01 degrees
  };
  for (const auto& c : cases) {
    OglView camera = cubeCamera(1);
    camera.alignViewDirection(c.v);
    expectNear(camera.viewDir(), c.viewDir, "viewDir");
    EXPECT_NEAR(dot(camera.up(), camera.viewDir()), 0.0, 1e-12);
    expectNear(camera.target(), {5, 5, 5}, "target");
  }
}

// A zero-length edge is refused. Each step returns the next target and direction, which the loop
// feeds back until running() turns false after Steps steps. The camera then lies on the edge's
// line, where y = 0 and x = z, looking along it.
TEST(Navigation, EdgeAlignmentReachesTheEdgeIn33Steps) {
  OglView camera = cubeCamera(1);
  AxisAlignment alignment;
  EXPECT_FALSE(alignment.start({0, 0, 0}, {0, 0, 0}, camera.viewDir(), camera.target()));
  // The edge through the origin along (−10, 0, −10).
  ASSERT_TRUE(alignment.start({-10, 0, -10}, {0, 0, 0}, camera.viewDir(), camera.target()));
  int steps = 0;
  while (alignment.running()) {
    Vec3 direction;
    camera.setTarget(alignment.step(camera.target(), direction));
    camera.alignViewDirection(direction);
    ++steps;
  }
  EXPECT_EQ(steps, AxisAlignment::Steps);
  expectNear(camera.viewDir(), {-std::sqrt(0.5), 0, -std::sqrt(0.5)}, "viewDir");
  // The target lies on the edge's line.
  EXPECT_NEAR(camera.target()[1], 0.0, 1e-9);
  EXPECT_NEAR(camera.target()[0], camera.target()[2], 1e-9);
}

}  // namespace
}  // namespace faltrix

namespace faltrix {
namespace {

// Unprojecting pixel 600, 150 at depth 0.5 before and after wheelAt gives the same x and y in both
// directions. At the centre, 400, 300, the target stays.
TEST(Navigation, WheelZoomsTowardsTheCursor) {
  // The model point under the cursor stays under it, zooming in and out.
  for (int notches : {2, -1}) {
    OglView camera = cubeCamera(1);
    const Vec3 p = unproject(camera.setupFrame(), 600, 150, 0.5);
    camera.wheelAt(notches, 600, 150);
    const Vec3 q = unproject(camera.setupFrame(), 600, 150, 0.5);
    EXPECT_NEAR(q[0], p[0], 1e-9) << notches;
    EXPECT_NEAR(q[1], p[1], 1e-9) << notches;
  }
  // At the window's centre the wheel zooms as before.
  OglView centred = cubeCamera(1);
  centred.wheelAt(1, 400, 300);
  EXPECT_EQ(centred.target(), (Vec3{5, 5, 5}));
}

}  // namespace
}  // namespace faltrix

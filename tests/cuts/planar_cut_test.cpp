// Choosing, reversing, stepping and placing the cut plane on the cube 0 … 10.
#include "cuts/planar_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/modelstore.h"
#include "support/recording_reporter.h"
#include "support/store_fixture.h"

namespace faltrix {
namespace {

// Builds a document from the triangles of a cube 0 … size on each axis, all shown, so a cut has a
// model to span.
std::unique_ptr<CFaltrixDoc> cubeDoc(float size) {
  auto doc = std::make_unique<CFaltrixDoc>();
  test::analyseFacets(*doc, test::cubeFacets(size));
  doc->showAll();
  return doc;
}

// The plane equation matches the normal and the point, and P = S + t·n.
void expectConsistent(const PlanarCut& cut) {
  for (int j = 0; j < 3; ++j) {
    EXPECT_DOUBLE_EQ(cut.cutPlane[j], cut.cutNormal[j]);
    EXPECT_NEAR(cut.cutPoint[j], cut.cutStart[j] + cut.cutPosition * cut.cutNormal[j], 1e-9);
  }
  // The plane's last term is minus the dot of normal and point, so n·P + d = 0 holds for the cut
  // point.
  EXPECT_NEAR(cut.cutPlane[3], -dot(cut.cutNormal, cut.cutPoint), 1e-9);
}

// Refusal text expected when a step would leave the model; its two trailing spaces are part of it.
const char* const kNoStep = "Kein Schnitt mehr mit dieser Schrittweite möglich!  ";

TEST(PlanarCut, AxisTogglesStartInTheMiddleAndSwitchOff) {
  const auto doc = cubeDoc(10.0f);
  // Modes 1 to 3 put the unit normal on the x, y or z axis. The extent is the cube's 10, and the
  // plane starts at position 5 with last term -5. The expected width 0.1 equals the extent 10
  // divided by the 100 passed in.
  for (int mode = 1; mode <= 3; ++mode) {
    PlanarCut cut;
    cut.toggle(mode, *doc, {0, 0, -1}, 100);
    EXPECT_EQ(cut.cutMode, mode);
    EXPECT_DOUBLE_EQ(cut.cutNormal[mode - 1], 1.0);
    EXPECT_DOUBLE_EQ(cut.cutExtent, 10.0);
    EXPECT_DOUBLE_EQ(cut.cutPosition, 5.0);
    EXPECT_DOUBLE_EQ(cut.cutPlane[3], -5.0);
    EXPECT_DOUBLE_EQ(cut.cutStepWidth, 0.1);
    expectConsistent(cut);
    // Toggling the mode that is already on switches the cut off.
    cut.toggle(mode, *doc, {0, 0, -1}, 100);
    EXPECT_FALSE(cut.active());
  }
}

TEST(PlanarCut, AnotherModeSwitchesDirectlyAndUnreverses) {
  const auto doc = cubeDoc(10.0f);
  PlanarCut cut;
  cut.toggle(3, *doc, {0, 0, -1}, 100);
  // Reversing before the switch checks that the new mode starts unreversed with a positive normal.
  cut.reverse();
  cut.toggle(1, *doc, {0, 0, -1}, 100);
  EXPECT_EQ(cut.cutMode, 1);
  EXPECT_EQ(cut.cutReversed, 0);
  EXPECT_DOUBLE_EQ(cut.cutNormal[0], 1.0);
}

TEST(PlanarCut, ViewPlaneSpansTheProjectionOfThePoints) {
  const auto doc = cubeDoc(10.0f);
  PlanarCut cut;
  const double r = 1 / std::sqrt(2.0);
  // Along (r, r, 0) the cube's corners project onto 0 … 10·√2, which is 20·r. The centre is the
  // cube's middle in x and y, and the start is at the origin corner.
  cut.toggle(4, *doc, {r, r, 0}, 100);
  EXPECT_NEAR(cut.cutExtent, 20 * r, 1e-5);
  EXPECT_NEAR(cut.cutCentre[0], 5.0, 1e-5);
  EXPECT_NEAR(cut.cutCentre[1], 5.0, 1e-5);
  EXPECT_NEAR(cut.cutStart[0], 0.0, 1e-5);
  EXPECT_NEAR(cut.cutStart[1], 0.0, 1e-5);
  expectConsistent(cut);
}

TEST(PlanarCut, FortyNineStepsForwardFromTheMiddleThenRefused) {
  const auto doc = cubeDoc(10.0f);
  PlanarCut cut;
  test::RecordingReporter reporter;
  cut.toggle(1, *doc, {0, 0, -1}, 100);
  // From x = 5 with width 0.1 there are exactly 49 steps to 9.9; the fiftieth, to x = 10, is
  // refused.
  for (int i = 0; i < 49; ++i) ASSERT_TRUE(cut.step(true, reporter)) << i;
  EXPECT_TRUE(reporter.messages.empty());
  const Vec3 before = cut.cutPoint;
  // A refused step leaves the point unchanged and reports exactly one message.
  EXPECT_FALSE(cut.step(true, reporter));
  EXPECT_EQ(cut.cutPoint, before);
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_EQ(reporter.messages[0].text, kNoStep);
  EXPECT_EQ(reporter.messages[0].caption, "Kein Schnitt");
  EXPECT_NEAR(cut.cutPoint[0], 9.9, 1e-9);
  expectConsistent(cut);
  // Stepping back still works after a refusal: 9.9 - 0.1 = 9.8.
  cut.step(false, reporter);
  EXPECT_NEAR(cut.cutPoint[0], 9.8, 1e-9);
}

TEST(PlanarCut, ReverseKeepsThePlaneAndStepsTheOtherWay) {
  const auto doc = cubeDoc(10.0f);
  PlanarCut cut;
  test::RecordingReporter reporter;
  cut.toggle(2, *doc, {0, 0, -1}, 100);
  cut.step(true, reporter);  // y = 5.1, t = 5.1
  // Reversing flips the normal and measures the position from the other end: 10 - 5.1 = 4.9, while
  // the point stays at y = 5.1. The fraction follows the position, 4.9 / 10 = 0.49.
  cut.reverse();
  EXPECT_EQ(cut.cutReversed, 1);
  EXPECT_NEAR(cut.cutPosition, 4.9, 1e-9);
  EXPECT_NEAR(cut.cutPoint[1], 5.1, 1e-9);
  EXPECT_DOUBLE_EQ(cut.cutNormal[1], -1.0);
  EXPECT_NEAR(cut.fraction(), 0.49, 1e-9);
  expectConsistent(cut);
  cut.step(true, reporter);  // forward now moves towards y = 0
  EXPECT_NEAR(cut.cutPoint[1], 5.0, 1e-9);
  // Reversing a second time restores position 5.0 for the point now at y = 5.
  cut.reverse();
  EXPECT_EQ(cut.cutReversed, 0);
  EXPECT_NEAR(cut.cutPosition, 5.0, 1e-9);
  expectConsistent(cut);
}

TEST(PlanarCut, FractionEndsLieJustOutsideTheModel) {
  const auto doc = cubeDoc(10.0f);
  PlanarCut cut;
  cut.toggle(3, *doc, {0, 0, -1}, 100);
  const struct {
    double x, z;
  } cases[] = {{0.0, -0.001}, {-3.0, -0.001}, {0.25, 2.5}, {1.0, 10.001}, {7.0, 10.001}};
  // Fractions are held to 0 … 1, and the ends lie 0.001 outside the cube's faces. So 0 and -3 give
  // z = -0.001, 1 and 7 give 10.001, and 0.25 gives 2.5.
  for (const auto& c : cases) {
    cut.placeByFraction(c.x);
    EXPECT_NEAR(cut.cutPoint[2], c.z, 1e-9) << c.x;
    expectConsistent(cut);
  }
}

// The typed place is a coordinate of the model, whichever side the plane keeps.
TEST(PlanarCut, CoordinatePlacesThePlaneAlikeReversedOrNot) {
  const auto doc = cubeDoc(10.0f);
  test::RecordingReporter reporter;
  // Each pass steps to y = 5.1 first. Reversed or not, the coordinate reads 5.1 and the range 0 …
  // 10, since both are model coordinates.
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "as chosen");
    PlanarCut cut;
    cut.toggle(2, *doc, {0, 0, -1}, 100);
    cut.step(true, reporter);
    if (reversed) cut.reverse();
    EXPECT_NEAR(cut.coordinate(), 5.1, 1e-9);
    EXPECT_EQ(cut.coordinateRange(), (std::array<double, 2>{0.0, 10.0}));
    ASSERT_TRUE(cut.placeAtCoordinate(2.5));
    EXPECT_NEAR(cut.cutPoint[1], 2.5, 1e-9);
    EXPECT_NEAR(cut.coordinate(), 2.5, 1e-9);
    // The position counts from the cut's start along its normal, so a reversed cut at y = 2.5 lies
    // 10 - 2.5 = 7.5 from its start.
    EXPECT_NEAR(cut.cutPosition, reversed ? 7.5 : 2.5, 1e-9);
    EXPECT_TRUE(cut.cutLinesDirty);
    expectConsistent(cut);
    // Values outside the range, and NaN, are refused and leave the previous place.
    for (const double outside : {-0.01, 10.01, std::nan("")}) {
      EXPECT_FALSE(cut.placeAtCoordinate(outside)) << outside;
      EXPECT_NEAR(cut.coordinate(), 2.5, 1e-9);
    }
    // The upper end of the range itself is accepted.
    EXPECT_TRUE(cut.placeAtCoordinate(10.0));
    expectConsistent(cut);
  }
  // Parallel to the view: the distance from the origin along the viewing direction.
  PlanarCut view;
  const double r = 1 / std::sqrt(2.0);
  // Along (r, r, 0) the cube centre (5,5) lies at 5·r + 5·r = 10·r, and the range is 0 … 20·r.
  view.toggle(4, *doc, {r, r, 0}, 100);
  EXPECT_NEAR(view.coordinate(), 10 * r, 1e-5);
  EXPECT_NEAR(view.coordinateRange()[0], 0.0, 1e-5);
  EXPECT_NEAR(view.coordinateRange()[1], 20 * r, 1e-5);
  view.reverse();
  // After reversal the coordinate r still means distance r along (r, r, 0), so the point is (r·r,
  // r·r) = (0.5, 0.5).
  ASSERT_TRUE(view.placeAtCoordinate(r));
  EXPECT_NEAR(view.cutPoint[0], 0.5, 1e-5);
  EXPECT_NEAR(view.cutPoint[1], 0.5, 1e-5);
  expectConsistent(view);
}

TEST(PlanarCut, FlatModelRefusesEveryStep) {
  auto doc = std::make_unique<CFaltrixDoc>();
  // A single triangle at z = 2 gives a model with no thickness in z.
  test::analyseFacets(*doc, {{{0, 0, 1}, {{{0, 0, 2}, {4, 0, 2}, {0, 4, 2}}}}});
  PlanarCut cut;
  test::RecordingReporter reporter;
  cut.toggle(3, *doc, {0, 0, -1}, 100);
  // With zero extent the step width is 1.0 and the fraction is 0.5. Each step direction is refused
  // with one message, and placing by fraction leaves the point where it was.
  EXPECT_DOUBLE_EQ(cut.cutExtent, 0.0);
  EXPECT_DOUBLE_EQ(cut.cutStepWidth, 1.0);
  EXPECT_DOUBLE_EQ(cut.fraction(), 0.5);
  EXPECT_FALSE(cut.step(true, reporter));
  EXPECT_FALSE(cut.step(false, reporter));
  EXPECT_EQ(reporter.messages.size(), 2u);
  const Vec3 before = cut.cutPoint;
  cut.placeByFraction(0.9);
  EXPECT_EQ(cut.cutPoint, before);
}

TEST(PlanarCut, GuardsWarnWithoutModelOrCut) {
  const auto doc = std::make_unique<CFaltrixDoc>();
  PlanarCut cut;
  test::RecordingReporter reporter;
  // An empty document fails the model check and a default cut fails the active check, each
  // reporting one message in that order.
  EXPECT_FALSE(checkCutModel(*doc, reporter));
  EXPECT_FALSE(checkCutActive(cut, reporter));
  ASSERT_EQ(reporter.messages.size(), 2u);
  EXPECT_EQ(reporter.messages[0].text, "Keine Geometriedaten vorhanden!  ");
  EXPECT_EQ(reporter.messages[0].caption, "Keine Geometriedaten");
  EXPECT_EQ(reporter.messages[1].text, "Zuerst eine Schnittebene auswählen!  ");
  EXPECT_EQ(reporter.messages[1].caption, "Keine Schnittebene");
  EXPECT_EQ(reporter.messages[1].icon, MessageIcon::Exclamation);
}

}  // namespace
}  // namespace faltrix

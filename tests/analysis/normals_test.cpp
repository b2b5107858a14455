/*
 * Checks recomputeNormals, which sorts each triangle by the angle between its stored normal and
 * the normal its corners give and can store the latter, and reverseNormals with its confirming
 * command. Single facets with tilted stored normals fix the class each angle lands in. A unit cube
 * whose normals were first recomputed and stored serves as the fixture for reversal, and a
 * RecordingReporter supplies the answers to the confirmation and records the question asked.
 */
#include "analysis/normals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geom/vector3.h"
#include "support/recording_reporter.h"
#include "support/store_fixture.h"

namespace faltrix {
namespace {

// Counter-clockwise seen from +Z, so the corners give the normal +Z.
const Point3f kA{0, 0, 0}, kB{1, 0, 0}, kC{0, 1, 0};

// The stored normal at `degrees` from +Z, tilted towards +X.
Point3f tilted(double degrees) {
  // Degrees to radians; 20 gives (0.342, 0, 0.940), a unit vector 20 degrees off +Z.
  const double r = degrees / kDegreesPerRadian;
  return {float(std::sin(r)), 0.0f, float(std::cos(r))};
}

TEST(RecomputeNormals, CountsEachTriangleInTheClassOfItsDeviation) {
  struct Case {
    const char* name;
    test::Facet facet;
    int expectedClass;  // -1: the row "Unter"
  };
  // Against the bounds 0.1, 0.5, 1, 5, 10, 30, 45 and 90: 0.3 falls in (0.1, 0.5], class 0; 20
  // falls in (10, 30], class 4; exactly 90 falls in (45, 90], class 6; 180 lies above 90, class 7.
  // Zero degrees and a zero-area triangle (three corners on the x axis) count below.
  const Case cases[] = {
      {"agrees", {{0, 0, 1}, {kA, kB, kC}}, -1},
      {"0.3 degrees", {tilted(0.3), {kA, kB, kC}}, 0},
      {"20 degrees", {tilted(20), {kA, kB, kC}}, 4},
      {"exactly 90", {{1, 0, 0}, {kA, kB, kC}}, 6},
      {"opposite", {{0, 0, -1}, {kA, kB, kC}}, 7},
      {"zero area", {{0, 1, 0}, {kA, kB, {2, 0, 0}}}, -1},
  };
  for (const Case& c : cases) {
    auto doc = std::make_unique<CFaltrixDoc>();
    test::analyseFacets(*doc, {c.facet});
    const NormalDeviations counts = recomputeNormals(*doc, false);
    NormalDeviations expected;
    expected.triangleCount = 1;
    if (c.expectedClass >= 0) expected.classes[c.expectedClass] = 1;
    EXPECT_EQ(counts.classes, expected.classes) << c.name;
    EXPECT_EQ(counts.below(), c.expectedClass < 0 ? 1 : 0) << c.name;
    EXPECT_EQ(doc->triangleNormals[0], c.facet.normal) << c.name;
    // A pass without storing leaves the stored normal and the recomputed flag alone.
    EXPECT_EQ(doc->normalsRecomputed, 0) << c.name;
  }
}

TEST(RecomputeNormals, StoringReplacesNormalsAndZeroAreaGetsPlusZ) {
  auto doc = std::make_unique<CFaltrixDoc>();
  const Point3f p{5, 5, 5}, q{6, 5, 5}, r{7, 5, 5};
  // p, q and r lie on one line, so the second facet has no area.
  test::analyseFacets(*doc, {{{0, 0, -1}, {kA, kB, kC}}, {{1, 0, 0}, {p, q, r}}});
  recomputeNormals(*doc, true);
  EXPECT_EQ(doc->triangleNormals[0], (Point3f{0, 0, 1}));
  EXPECT_EQ(doc->triangleNormals[1], (Point3f{0, 0, 1}));
  EXPECT_EQ(doc->normalsRecomputed, 1);
  // Both now count below: the first agrees with its corners and the second has zero area.
  EXPECT_EQ(recomputeNormals(*doc, false).below(), 2);
}

TEST(RecomputeNormals, BoundTextsAsTheDialogShowsThem) {
  std::vector<std::string> texts;
  // One decimal for each bound, as the dialog lists them.
  for (float bound : kNormalAngleBounds) texts.push_back(angleBoundText(bound));
  EXPECT_EQ(texts,
            (std::vector<std::string>{"0.1", "0.5", "1.0", "5.0", "10.0", "30.0", "45.0", "90.0"}));
}

class ReverseNormals : public ::testing::Test {
 protected:
  ReverseNormals() {
    doc->reporter = &reporter;
    test::analyseFacets(*doc, test::cubeFacets());
    recomputeNormals(*doc, true);
    // The stored normals now match the corners; the flag is reset so each test sees only what
    // reversal sets.
    doc->normalsRecomputed = 0;
    // All visible, as reversal leaves hidden triangles alone.
    doc->showAll();
  }
  std::unique_ptr<CFaltrixDoc> doc = std::make_unique<CFaltrixDoc>();
  test::RecordingReporter reporter;
};

TEST_F(ReverseNormals, TwiceRestoresAndHiddenTrianglesKeepTheirOrientation) {
  const Corners corners = doc->triangleVertices[0];
  const Corners neighbours = doc->triangleNeighbours[0];
  const Point3f normal = doc->triangleNormals[0];
  doc->hideTriangle(1);
  const Corners hidden = doc->triangleVertices[1];

  reverseNormals(*doc, true);
  EXPECT_EQ(doc->triangleVertices[0], (Corners{corners[0], corners[2], corners[1]}));
  // Swapping corners 1 and 2 makes edge 0 run c0→c2, the old edge 2 reversed, and edge 2 run
  // c1→c0, the old edge 0, so neighbours 0 and 2 trade places and edge 1 keeps its neighbour.
  EXPECT_EQ(doc->triangleNeighbours[0], (Corners{neighbours[2], neighbours[1], neighbours[0]}));
  EXPECT_EQ(doc->triangleNormals[0], (Point3f{-normal[0], -normal[1], -normal[2]}));
  EXPECT_EQ(doc->triangleVertices[1], hidden);
  // All 12 count below: the stored normals follow the reversed corners, and the hidden triangle
  // kept both its corners and its normal.
  EXPECT_EQ(recomputeNormals(*doc, false).below(), 12);  // stored normals follow the corners

  reverseNormals(*doc, true);
  EXPECT_EQ(doc->triangleVertices[0], corners);
  EXPECT_EQ(doc->triangleNeighbours[0], neighbours);
  EXPECT_EQ(doc->triangleNormals[0], normal);
  // Still 1 after two reversals: the flag is set, not toggled or counted.
  EXPECT_EQ(doc->normalsReversed, 1);
}

TEST_F(ReverseNormals, AllHiddenChangesNothingButSetsTheFlag) {
  doc->hideAll();
  const Corners corners = doc->triangleVertices[5];
  reverseNormals(*doc, true);
  EXPECT_EQ(doc->triangleVertices[5], corners);
  EXPECT_EQ(doc->normalsReversed, 1);
}

TEST_F(ReverseNormals, CommandAsksFirstAndCancelChangesNothing) {
  const Corners corners = doc->triangleVertices[0];
  // The answers are used in order, one per question: the first call gets Cancel, the second Ok.
  reporter.answers = {MessageAnswer::Cancel, MessageAnswer::Ok};
  EXPECT_FALSE(confirmAndReverseNormals(*doc));
  EXPECT_EQ(doc->triangleVertices[0], corners);
  EXPECT_EQ(doc->normalsReversed, 0);
  EXPECT_TRUE(confirmAndReverseNormals(*doc));
  EXPECT_NE(doc->triangleVertices[0], corners);

  ASSERT_EQ(reporter.messages.size(), 2u);
  const Message& question = reporter.messages[0];
  EXPECT_EQ(question.caption, "Umkehren der Normalenrichtung");
  EXPECT_EQ(question.buttons, MessageButtons::OkCancel);
  EXPECT_EQ(question.icon, MessageIcon::Exclamation);
  EXPECT_EQ(question.text.substr(0, 59),
            "Beim Umkehren der Normalen wird auch die Orientierung der\r\n");
  // 47 characters: a blank line, 25 spaces and the 18 characters of "Normalen umkehren?".
  EXPECT_EQ(question.text.substr(question.text.size() - 47),
            "\r\n\r\n" + std::string(25, ' ') + "Normalen umkehren?");

  CFaltrixDoc empty;
  empty.reporter = &reporter;
  // A model with no triangles returns false without asking, so the message count stays at 2.
  EXPECT_FALSE(confirmAndReverseNormals(empty));
  EXPECT_EQ(reporter.messages.size(), 2u);
}

}  // namespace
}  // namespace faltrix

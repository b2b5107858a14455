// Sections of the cube 0 … 10 with axis planes and a plane parallel to the view.
#include "cuts/cut_segments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/modelstore.h"
#include "support/store_fixture.h"

namespace faltrix {
namespace {

std::unique_ptr<CFaltrixDoc> cubeDoc() {
  auto doc = std::make_unique<CFaltrixDoc>();
  test::analyseFacets(*doc, test::cubeFacets(10.0f));
  doc->showAll();
  return doc;
}

PlanarCut planeCut(int mode, const Vec3& n, double d) {
  PlanarCut cut;
  cut.cutMode = mode;
  cut.cutNormal = n;
  cut.cutPlane = {n[0], n[1], n[2], d};
  return cut;
}

double totalLength(const std::vector<CutSegment>& segments) {
  double length = 0.0;
  for (const CutSegment& s : segments) length += distance(s.a, s.b);
  return length;
}

TEST(CutSegments, HalfHeightCutOfTheCubeIsItsSquareOutline) {
  const auto doc = cubeDoc();
  const std::vector<CutSegment> segments = cutSegments(*doc, planeCut(3, {0, 0, 1}, -5.0));
  ASSERT_EQ(segments.size(), 8u);  // two per side face, none from top and bottom
  EXPECT_NEAR(totalLength(segments), 40.0, 1e-9);
  for (const CutSegment& s : segments)
    for (const Vec3& p : {s.a, s.b}) {
      EXPECT_DOUBLE_EQ(p[2], 5.0);
      const bool onOutline = p[0] == 0.0 || p[0] == 10.0 || p[1] == 0.0 || p[1] == 10.0;
      EXPECT_TRUE(onOutline) << p[0] << " " << p[1];
    }
}

TEST(CutSegments, ReversedNormalGivesTheSameSection) {
  const auto doc = cubeDoc();
  const auto segments = cutSegments(*doc, planeCut(2, {0, -1, 0}, 5.0));
  ASSERT_EQ(segments.size(), 8u);
  for (const CutSegment& s : segments) EXPECT_DOUBLE_EQ(s.a[1], 5.0);
}

TEST(CutSegments, PlaneThroughAFaceGivesOnlyTheEdgesOfTheSides) {
  const auto doc = cubeDoc();
  // The top face lies in the plane (no segment); of each side only the triangle with an edge in it
  // counts, the one touching the plane in a corner does not.
  const auto segments = cutSegments(*doc, planeCut(3, {0, 0, 1}, -10.0));
  EXPECT_EQ(segments.size(), 4u);
  EXPECT_NEAR(totalLength(segments), 40.0, 1e-9);
}

TEST(CutSegments, HiddenTrianglesAndPlanesOutsideGiveNothing) {
  const auto doc = cubeDoc();
  EXPECT_TRUE(cutSegments(*doc, planeCut(1, {1, 0, 0}, -10.5)).empty());
  EXPECT_TRUE(cutSegments(*doc, PlanarCut{}).empty());
  doc->hideAll();
  EXPECT_TRUE(cutSegments(*doc, planeCut(1, {1, 0, 0}, -5.0)).empty());
}

TEST(CutSegments, DiagonalViewPlaneCutsThroughTheMiddle) {
  const auto doc = cubeDoc();
  const double r = 1 / std::sqrt(2.0);
  // The plane x + y = 10 holds the vertical diagonal through (10,0) and (0,10).
  const auto segments = cutSegments(*doc, planeCut(4, {r, r, 0}, -10 * r));
  double length = 0.0;
  for (const CutSegment& s : segments) {
    EXPECT_NEAR(s.a[0] + s.a[1], 10.0, 1e-9);
    EXPECT_NEAR(s.b[0] + s.b[1], 10.0, 1e-9);
    length += distance(s.a, s.b);
  }
  EXPECT_FALSE(segments.empty());
  EXPECT_GE(length, 2 * std::sqrt(200.0) - 1e-6);
}

}  // namespace
}  // namespace faltrix

// Sections of a cube, a hollow cube and an open cube joined into loops and measured.
#include "cuts/section_measure.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>

#include "model/modelstore.h"
#include "support/store_fixture.h"

namespace faltrix {
namespace {

std::vector<test::Facet> cubeAt(float size, float offset, bool inwards) {
  std::vector<test::Facet> facets = test::cubeFacets(size);
  for (test::Facet& f : facets) {
    for (Point3f& p : f.corners) p = {p[0] + offset, p[1] + offset, p[2] + offset};
    if (inwards) std::swap(f.corners[1], f.corners[2]);
  }
  return facets;
}

PlanarCut axisCut(int mode, double sign, double coordinate) {
  PlanarCut cut;
  cut.cutMode = mode;
  cut.cutNormal = {0, 0, 0};
  cut.cutNormal[mode - 1] = sign;
  cut.cutPlane = {cut.cutNormal[0], cut.cutNormal[1], cut.cutNormal[2], -sign * coordinate};
  return cut;
}

SectionMeasure measured(const std::vector<test::Facet>& facets, const PlanarCut& cut) {
  auto doc = std::make_unique<CFaltrixDoc>();
  test::analyseFacets(*doc, facets);
  doc->showAll();
  return measureSection(cutSegments(*doc, cut), cut.cutNormal);
}

TEST(SectionMeasure, LoopsAreaAndPerimeter) {
  std::vector<test::Facet> hollow = cubeAt(10, 0, false);
  const std::vector<test::Facet> cavity = cubeAt(4, 3, true);
  hollow.insert(hollow.end(), cavity.begin(), cavity.end());
  struct Case {
    const char* name;
    std::vector<test::Facet> facets;
    PlanarCut cut;
    int loops;
    double area, perimeter;
  };
  const Case cases[] = {
      {"cube at half height", cubeAt(10, 0, false), axisCut(3, 1, 5), 1, 100, 40},
      {"cube at half height, other side kept", cubeAt(10, 0, false), axisCut(3, -1, 5), 1, 100, 40},
      {"cube across x", cubeAt(10, 0, false), axisCut(1, 1, 2.5), 1, 100, 40},
      {"cube through its top face", cubeAt(10, 0, false), axisCut(3, 1, 10), 1, 100, 40},
      {"inward-facing cube", cubeAt(10, 0, true), axisCut(2, 1, 5), 1, 100, 40},
      {"hollow cube", hollow, axisCut(3, 1, 5), 2, 100 - 16, 40 + 16},
      {"hollow cube beside the cavity", hollow, axisCut(3, 1, 2), 1, 100, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SectionMeasure s = measured(c.facets, c.cut);
    EXPECT_EQ(s.closedLoops, c.loops);
    EXPECT_EQ(s.openChains, 0);
    EXPECT_NEAR(s.area, c.area, 1e-9);
    EXPECT_NEAR(s.perimeter, c.perimeter, 1e-9);
  }
}

TEST(SectionMeasure, OpenModelGivesAnOpenChainAndNoArea) {
  std::vector<test::Facet> facets = cubeAt(10, 0, false);
  // Drop one facet of a side face: its segment at half height is missing.
  for (std::size_t i = 0; i < facets.size(); ++i) {
    const test::Facet& f = facets[i];
    if (f.corners[0][2] != f.corners[1][2] || f.corners[1][2] != f.corners[2][2]) {
      facets.erase(facets.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  const SectionMeasure s = measured(facets, axisCut(3, 1, 5));
  EXPECT_EQ(s.closedLoops, 0);
  EXPECT_EQ(s.openChains, 1);
  EXPECT_EQ(s.area, 0.0);
  EXPECT_GT(s.perimeter, 30.0);
  EXPECT_EQ(sectionText(s).find("Schnitt: Fläche –  Umfang "), 0u) << sectionText(s);
  EXPECT_NE(sectionText(s).find("  Umrisse 0  offen 1"), std::string::npos) << sectionText(s);
}

TEST(SectionMeasure, TextsAndSegmentsGivenTwice) {
  const Vec3 up{0, 0, 1};
  const std::vector<CutSegment> square = {{{0, 0, 0}, {2, 0, 0}},
                                          {{2, 0, 0}, {2, 2, 0}},
                                          {{2, 2, 0}, {0, 2, 0}},
                                          {{0, 2, 0}, {0, 0, 0}}};
  std::vector<CutSegment> doubled = square;
  doubled.push_back(square[1]);               // the same segment twice counts once
  doubled.push_back({{5, 5, 0}, {6, 5, 0}});  // a ridge touching the plane: both ways
  doubled.push_back({{6, 5, 0}, {5, 5, 0}});
  const SectionMeasure s = measureSection(doubled, up);
  EXPECT_EQ(s.closedLoops, 1);
  EXPECT_EQ(s.openChains, 0);
  EXPECT_DOUBLE_EQ(s.area, 4.0);
  EXPECT_DOUBLE_EQ(s.perimeter, 8.0);
  EXPECT_EQ(sectionText(s), "Schnitt: Fläche 4  Umfang 8  Umrisse 1");
  EXPECT_EQ(sectionText(measureSection({}, up)), "Schnitt: leer");
}

// Ends with NaN coordinates (a model with invalid coordinates) are nodes like any other: each NaN
// end joins the ends with its bits, and nothing is written beyond the node tables.
TEST(SectionMeasure, EndsWithNaNsAreNodesOfTheirOwn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Vec3 up{0, 0, 1};
  std::vector<CutSegment> segments = {{{0, 0, 0}, {2, 0, 0}},
                                      {{2, 0, 0}, {2, 2, 0}},
                                      {{2, 2, 0}, {0, 2, 0}},
                                      {{0, 2, 0}, {0, 0, 0}}};
  const Vec3 odd[] = {{nan, 1, 0}, {3, -nan, 0}, {nan, nan, nan}, {-nan, 4, 0}};
  // A chain between two odd ends, and a loop through the other two.
  segments.push_back({odd[0], {9, 9, 0}});
  segments.push_back({{9, 9, 0}, odd[1]});
  segments.push_back({odd[2], odd[3]});
  segments.push_back({odd[3], {5, 5, 0}});
  segments.push_back({{5, 5, 0}, odd[2]});
  segments.push_back({odd[2], odd[2]});  // zero length: dropped
  const SectionMeasure s = measureSection(segments, up);
  EXPECT_EQ(s.closedLoops, 2);
  EXPECT_EQ(s.openChains, 1);
  EXPECT_EQ(s.area, 0.0);

  // Many NaN ends among few values: an order by < sent ends beyond the node table (the
  // sanitizer build reports the write). Every segment is walked, so none is counted twice.
  std::mt19937 random(1);
  const auto coordinate = [&] { return random() % 4 == 0 ? nan : double(random() % 5); };
  for (int round = 0; round < 200; ++round) {
    std::vector<CutSegment> mixed;
    for (int i = 0; i < 40; ++i) {
      mixed.push_back({{coordinate(), coordinate(), 0}, {coordinate(), coordinate(), 0}});
    }
    const SectionMeasure m = measureSection(mixed, up);
    ASSERT_LE(m.closedLoops + m.openChains, 40) << round;
  }
}

}  // namespace
}  // namespace faltrix

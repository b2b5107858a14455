// The cut's place in words: number format, status text and the refusals.
#include "cuts/cut_position.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/modelstore.h"
#include "support/store_fixture.h"

namespace faltrix {
namespace {

TEST(CutPosition, CoordinateShowsTheDecimalsOfATenthStep) {
  const struct {
    double value, stepWidth;
    const char* text;
  } cases[] = {{-3.25, 0.1, "-3.25"},
               {-3.2500000001, 0.1, "-3.25"},
               {5.1000000000000005, 0.1, "5.1"},
               {12.5, 2.0, "12.5"},
               {7.0, 0.1, "7"},
               {-0.001, 0.1, "0"},
               {1234.5678, 100.0, "1235"},
               {0.000123, 1e-9, "0.000123"},
               {-20.0, 0.0, "-20"}};
  for (const auto& c : cases)
    EXPECT_EQ(formatCutCoordinate(c.value, c.stepWidth), c.text) << c.value << " " << c.stepWidth;
}

TEST(CutPosition, StatusNamesTheAxisThePlaceAndTheSection) {
  auto doc = std::make_unique<CFaltrixDoc>();
  std::vector<test::Facet> facets = test::cubeFacets(10.0f);
  for (test::Facet& f : facets)
    for (Point3f& p : f.corners) p[0] -= 13.25f;  // x from -13.25 to -3.25
  test::analyseFacets(*doc, facets);
  PlanarCut cut;
  // A default cut is not active and gives empty text.
  EXPECT_EQ(cutPositionText(cut), "");
  const struct {
    int mode;
    const char* text;
  } cases[] = {{1, "Schnitt X = -8.25"},
               {2, "Schnitt Y = 5"},
               {3, "Schnitt Z = 5"},
               {4, "Schnitt Ansicht = -5"}};
  // Each toggle with a new mode switches straight to it, so all four modes are visited without
  // switching off. With view direction (0,0,-1) the middle z = 5 reads as -5 along that direction.
  for (const auto& c : cases) {
    cut.toggle(c.mode, *doc, {0, 0, -1}, 100);
    EXPECT_EQ(cutPositionText(cut), c.text);
  }
  // The cut is in mode 4 here, so toggling 1 switches to the x plane instead of turning the cut
  // off.
  cut.toggle(1, *doc, {0, 0, -1}, 100);
  // -3.25 is the upper end of the x range, and the end itself is accepted.
  ASSERT_TRUE(cut.placeAtCoordinate(-3.25));
  EXPECT_EQ(cutPositionText(cut), "Schnitt X = -3.25");
  const SectionMeasure square{.closedLoops = 1, .openChains = 0, .area = 100, .perimeter = 40};
  EXPECT_EQ(cutStatusText(cut, square), "Schnitt X = -3.25: Fläche 100  Umfang 40  Umrisse 1");
  // An empty measure (all fields zero) gives "leer" in place of the numbers.
  EXPECT_EQ(cutStatusText(cut, {}), "Schnitt X = -3.25: leer");

  const Message outside = cutCoordinateOutOfRangeMessage(cut);
  // The bounds are the x range of the shifted cube. The two trailing spaces belong to the text, as
  // in the other messages.
  EXPECT_EQ(outside.text, "Die Lage der Schnittebene muss zwischen -13.25 und -3.25 liegen!  ");
  EXPECT_EQ(outside.caption, "Lage der Schnittebene");
  EXPECT_EQ(outside.icon, MessageIcon::Exclamation);
  const Message zero = zeroCutStepsMessage();
  EXPECT_EQ(zero.text,
            "Mit 0 Schritten kann die Schnittebene nicht verschoben werden: bitte mindestens 1 "
            "Schritt wählen!  ");
  EXPECT_EQ(zero.caption, "Anzahl Schritte");
}

}  // namespace
}  // namespace faltrix

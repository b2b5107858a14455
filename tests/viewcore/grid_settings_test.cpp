/*
 * Checks how a grid font becomes its description text and how the grid dialog's choice is read
 * from and written back to a ViewSettings. applyGridChoice returns false when only digits, colour
 * and font change, and true once fineGrid and show are both switched off.
 */
#include "viewcore/grid_settings.h"

#include <gtest/gtest.h>

namespace faltrix {
namespace {

// Starts from a default GridFont and sets only the weight and the three effect flags, so the cases
// differ in nothing else.
GridFont fontOf(int weight, bool italic, bool underline, bool strikeOut) {
  GridFont f;
  f.weight = weight;
  f.italic = italic;
  f.underline = underline;
  f.strikeOut = strikeOut;
  return f;
}

TEST(GridSettings, FontDescriptionNamesFaceWeightAndEffects) {
  const struct {
    GridFont font;
    const char* text;
  } cases[] = {
      {GridFont{}, "Arial, normal"},
      {fontOf(0, false, false, false), "Arial, Standard"},
      {fontOf(100, false, false, false), "Arial, super dünn"},
      {fontOf(700, true, false, false), "Arial, fett, schräg"},
      {fontOf(900, true, true, true), "Arial, super fett, schräg, unterstrichen, durchgestrichen"},
      {fontOf(450, false, true, false), "Arial, unterstrichen"},  // between the hundreds
      {fontOf(1000, false, false, false), "Arial"},
  };
  // Weights 450 and 1000 add no weight word, while 0 and the default font add their own. The
  // weight is streamed so that a failure names its case.
  for (const auto& c : cases) EXPECT_EQ(gridFontDescription(c.font), c.text) << c.font.weight;
}

TEST(GridSettings, DialogOpensWithTheViewsStateAndOkStoresEverything) {
  ViewSettings s;
  s.updateDerivedColors();
  s.fineGrid = 1;
  s.showGridLabels = 0;
  s.showGrid = 0;
  EXPECT_FALSE(gridChoiceFor(s).show);  // no grid shown: "Anzeigen" is not ticked
  s.showGrid = 1;
  GridChoice c = gridChoiceFor(s);
  EXPECT_TRUE(c.show);
  EXPECT_TRUE(c.fineGrid);
  EXPECT_FALSE(c.showLabels);

  c.largeDigits = true;
  c.colorAuto = false;
  c.color = makeColor(0, 255, 0);
  c.font.weight = 700;
  EXPECT_FALSE(applyGridChoice(c, s));  // the fine lines stay: nothing to rebuild
  EXPECT_EQ(s.showGrid, 1);
  EXPECT_EQ(s.largeGridDigits, 1);
  EXPECT_EQ(s.gridColorAuto, 0);
  EXPECT_EQ(s.gridColor.user, makeColor(0, 255, 0));
  // The float form is each 0 … 255 channel divided by 255, so 0, 255, 0 gives 0, 1, 0.
  EXPECT_EQ(s.gridColor.userFloats, (ColorFloats{0.0f, 1.0f, 0.0f}));
  EXPECT_EQ(s.gridFont.weight, 700);

  c.fineGrid = false;
  c.show = false;
  EXPECT_TRUE(applyGridChoice(c, s));
  EXPECT_EQ(s.fineGrid, 0);
  EXPECT_EQ(s.showGrid, 0);
}

}  // namespace
}  // namespace faltrix

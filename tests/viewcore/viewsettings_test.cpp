/*
 * Tests ViewSettings colour handling and the window placement rules as plain value checks: colour
 * packing and float conversion, the contrast colours that updateDerivedColors derives from the
 * background and the object colour or active material, the backface offset picked per shading
 * mode, and the minimum-size and show-state rules applied to a saved WindowPlacement.
 */
#include "viewcore/viewsettings.h"

#include <gtest/gtest.h>

#include "viewcore/contrast_colors.h"

namespace faltrix {
namespace {

TEST(ViewSettingsColours, FloatCopiesAreChannelsOver255) {
  // Packed colours keep red in the low byte, so 0x4B4BFF is red 255, green 75, blue 75.
  EXPECT_EQ(colorFloats(0x4B4BFF), (ColorFloats{1.0f, 75 / 255.0f, 75 / 255.0f}));
  EXPECT_EQ(makeColor(255, 75, 75), 0x4B4BFFu);
}

TEST(ViewSettingsColours, AutomaticColoursComeFromBackgroundAndObject) {
  ViewSettings s;
  s.updateDerivedColors();
  // The five automatic colours are the first five of eight contrast colours, in the order normals,
  // grid, boundary, isolated boundary, cut line.
  const auto expected = computeContrastColors(s.backgroundColor, s.objectColor, 8);
  ASSERT_GE(expected.size(), 5u);
  EXPECT_EQ(s.normalsColor.autoValue, expected[0]);
  EXPECT_EQ(s.gridColor.autoValue, expected[1]);
  EXPECT_EQ(s.boundaryColor.autoValue, expected[2]);
  EXPECT_EQ(s.isolatedBoundaryColor.autoValue, expected[3]);
  EXPECT_EQ(s.cutLineColor.autoValue, expected[4]);
  EXPECT_EQ(s.objectColorFloats, colorFloats(0xD2D2D2));
}

TEST(ViewSettingsColours, UnchangedUserColourFollowsTheBackgroundAChosenOneStays) {
  ViewSettings s;
  s.updateDerivedColors();
  s.normalsColor.setUser(0x123456);
  s.backgroundColor = 0xFFFFFF;
  s.updateDerivedColors();
  // The grid colour was never set by the user, so its user value and floats follow the new
  // automatic value.
  EXPECT_EQ(s.gridColor.user, s.gridColor.autoValue);
  EXPECT_EQ(s.gridColor.userFloats, colorFloats(s.gridColor.autoValue));
  EXPECT_EQ(s.gridColor.autoValue, computeContrastColors(0xFFFFFF, 0xD2D2D2, 8)[1]);
  EXPECT_EQ(s.normalsColor.user, 0x123456u);
}

TEST(ViewSettingsColours, ActiveMaterialStandsForTheObjectColour) {
  ViewSettings s;
  s.materialActive = 1;
  s.material.diffuse = {0.61424f, 0.04136f, 0.04136f, 0.55f};
  s.objectColorFloats = {0.5f, 0.5f, 0.5f};
  s.updateDerivedColors();
  // These bytes are the diffuse channels times 255, truncated: 0.61424 gives about 156.6 and
  // 0.04136 about 10.5.
  const ColorRef standIn = makeColor(156, 10, 10);
  // The default background passed here is 0.
  EXPECT_EQ(s.normalsColor.autoValue, computeContrastColors(0, standIn, 8)[0]);
  EXPECT_EQ(s.objectColorFloats, (ColorFloats{0.5f, 0.5f, 0.5f}));  // left alone
}

TEST(ViewSettingsDerived, BackfaceOffsetByShading) {
  // Shading 7 is not one of the listed modes and gets no offset.
  const std::pair<int, float> cases[] = {{0, -0.15f}, {1, 0.0f}, {2, 0.075f}, {7, 0.0f}};
  for (auto [shading, offset] : cases) {
    ViewSettings s;
    s.backfaceShading = shading;
    s.updateBackfaceOffset();
    EXPECT_FLOAT_EQ(s.backfaceOffset, offset) << shading;
  }
}

TEST(WindowPlacementRules, SmallRectangleWidenedToMinimumKeepingLeftTop) {
  WindowPlacement p;
  p.normalLeft = 10;
  p.normalTop = 20;
  p.normalRight = 310;
  p.normalBottom = 220;
  enforceMinimumSize(p);
  // A width of 300 and height of 200 grow to 640 by 480, measured from the kept left 10 and top
  // 20.
  EXPECT_EQ(p.normalRight, 650);
  EXPECT_EQ(p.normalBottom, 500);
  p.normalRight = 1000;
  // A rectangle already wider than the minimum keeps its right edge.
  enforceMinimumSize(p);
  EXPECT_EQ(p.normalRight, 1000);
}

TEST(WindowPlacementRules, MinimisedComesBackRestored) {
  // Both minimised states map to restore, while maximised and normal pass through unchanged.
  const std::pair<int, int> cases[] = {{ShowMinimized, ShowRestore},
                                       {ShowMinNoActive, ShowRestore},
                                       {ShowMaximized, ShowMaximized},
                                       {ShowNormal, ShowNormal}};
  for (auto [saved, applied] : cases) {
    WindowPlacement p;
    p.showCmd = saved;
    EXPECT_EQ(placementToApply(p).showCmd, applied) << saved;
  }
}

}  // namespace
}  // namespace faltrix

/*
 * Tests computeContrastColors and tooCloseColor. Counts outside 1 to 80 are expected to give no
 * colours. Every colour returned must pass tooCloseColor against the background, the object
 * colour, black, white and all earlier colours. One input pair must give eight different colours.
 */
#include "viewcore/contrast_colors.h"

#include <gtest/gtest.h>

#include <set>

namespace faltrix {
namespace {

TEST(ContrastColors, CountOutsideOneToEightyGivesNone) {
  // Counts 0, -1, 81 and 1000 each give an empty result.
  for (int n : {0, -1, 81, 1000}) EXPECT_TRUE(computeContrastColors(0, 0xD2D2D2, n).empty()) << n;
}

// The colours stand apart from the two inputs, black, white and each other.
TEST(ContrastColors, ResultsPassTheClosenessTest) {
  struct Case {
    ColorRef background, object;
    int n;
  };
  const Case cases[] = {{0x000000, 0xD2D2D2, 8},
                        {0xFFFFFF, 0x000000, 8},
                        {0x3C1E00, 0xD2D2D2, 8},
                        {0x808080, 0x808080, 5},
                        {0x000000, 0xD2D2D2, 1}};
  for (const Case& c : cases) {
    const auto colors = computeContrastColors(c.background, c.object, c.n);
    SCOPED_TRACE(testing::Message() << std::hex << c.background << " " << c.object);
    ASSERT_FALSE(colors.empty());
    EXPECT_LE(static_cast<int>(colors.size()), c.n);
    // Each colour is checked against every reference and then added to them, so later colours must
    // also stand apart from earlier ones.
    std::vector<ColorRef> references{c.background, c.object, 0x000000, 0xFFFFFF};
    for (ColorRef color : colors) {
      // The top byte of each colour must be zero.
      EXPECT_EQ(color & 0xFF000000u, 0u);
      for (ColorRef reference : references) EXPECT_FALSE(tooCloseColor(color, reference));
      references.push_back(color);
    }
  }
}

TEST(ContrastColors, BlackBackgroundAndDefaultObjectGiveEightDistinctColours) {
  const auto colors = computeContrastColors(0x000000, 0xD2D2D2, 8);
  ASSERT_EQ(colors.size(), 8u);
  EXPECT_EQ(std::set<ColorRef>(colors.begin(), colors.end()).size(), 8u);
}

TEST(ContrastColors, ClosenessNeedsAllThreeLimits) {
  // Differences of 50, 50 and 0 (sum 100) count as too close. A single difference of 64 is not too
  // close, and neither are three differences of 50 (sum 150).
  EXPECT_TRUE(tooCloseColor(makeColor(10, 10, 10), makeColor(60, 60, 10)));
  EXPECT_FALSE(tooCloseColor(makeColor(0, 0, 0), makeColor(64, 0, 0)));    // one channel 64 apart
  EXPECT_FALSE(tooCloseColor(makeColor(0, 0, 0), makeColor(50, 50, 50)));  // sum 150
}

}  // namespace
}  // namespace faltrix

#include "output/print_layout.h"

#include <gtest/gtest.h>

namespace faltrix {
namespace {

TEST(PrintLayout, PictureFillsWidthOrHeightAtCornerOrCentre) {
  const struct {
    int sw, sh, pw, ph;
    bool centered;
    PageRect expected;
  } cases[] = {
      {800, 600, 4800, 6600, false, {0, 0, 4800, 3600}},
      {800, 600, 4800, 6600, true, {0, 1500, 4800, 3600}},
      {600, 800, 6600, 4800, true, {1500, 0, 3600, 4800}},
      {600, 800, 6600, 4800, false, {0, 0, 3600, 4800}},
      {100, 100, 300, 300, true, {0, 0, 300, 300}},
      // Large pages and pictures: the products need more than 32 bits.
      {60000, 50000, 70000, 90000, false, {0, 0, 70000, 58333}},
      {0, 600, 4800, 6600, true, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fitOnPage(c.sw, c.sh, c.pw, c.ph, c.centered), c.expected)
        << c.sw << "x" << c.sh << " on " << c.pw << "x" << c.ph;
}

TEST(PrintLayout, FullPageAreaIsLandscapeWithThePageRatio) {
  const struct {
    int w, h, pw, ph;
    AreaSize expected;
  } cases[] = {
      {1600, 900, 4960, 7016, {1273, 900}},  // A4 portrait, wide screen: height limits
      {1600, 900, 7016, 4960, {1273, 900}},  // landscape paper gives the same shape
      {1000, 900, 4960, 7016, {1000, 707}},  // narrow area: width limits
      {800, 600, 1000, 1000, {600, 600}},    // square page: a square area
      {800, 600, 0, 0, {800, 600}},          // no page size: nothing changes
  };
  for (const auto& c : cases)
    EXPECT_EQ(fullPageAreaSize(c.w, c.h, c.pw, c.ph), c.expected) << c.w << "x" << c.h;
}

TEST(PrintLayout, FullPageNoticeAsksToTurnAPortraitPage) {
  const Message landscape = fullPageNotice("A4", "Laser", false, false);
  EXPECT_EQ(landscape.text,
            "Viewport Dimensionen angepasst an Papiergrösse \"A4\"\r\nfür ganzseitigen Druck am "
            "Drucker\r\n\"Laser\"");
  EXPECT_EQ(landscape.caption, "Viewport Dimensionen gesetzt");
  EXPECT_EQ(landscape.icon, MessageIcon::Exclamation);
  const std::string turn =
      "\r\n\r\nBitte die Ausrichtung des Papiers mit der \r\nDruckereinrichtung auf";
  EXPECT_EQ(fullPageNotice("A4", "Laser", true, true).text,
            landscape.text + turn + " \"QUERFORMAT\" ändern !!!");
  EXPECT_EQ(fullPageNotice("A4", "Laser", true, false).text,
            landscape.text + turn + " \"HOCHFORMAT\" ändern !!!");
}

}  // namespace
}  // namespace faltrix

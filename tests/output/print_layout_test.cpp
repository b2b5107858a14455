/*
 * Tests the page geometry for printing a view. fitOnPage scales a screen picture to fill the page
 * width or height, and layoutPrintedPage also reserves a footer line. Further helpers pick the
 * orientation, word the footer and the PDF path, shape a full-page view area, and build the notice
 * shown when that area is set.
 */
#include "output/print_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <ctime>

namespace faltrix {
namespace {

// The limiting side fills the page and the other keeps the screen ratio: 800 × 600 on a page 4800
// wide gives 4800 × 3600, centred at y = (6600 − 3600) / 2 = 1500. In the large case 70000 × 50000
// exceeds 2^31, and 3.5e9 / 60000 is cut to 58333. A zero screen side gives an empty rectangle.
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

// The footer takes a line and a half off the page; the picture fills and centres in the rest.
TEST(PrintLayout, PictureSharesThePageWithTheFooter) {
  // A 6600 × 4800 page with footer 100 leaves 4800 − 150 = 4650 in height. Then 4650 × 800 / 600 =
  // 6200 fits the width, centred at x = 200, and the footer line sits at 4800 − 100. A page 50
  // high, lower than the footer, gives an empty picture at the centre and a footer clipped to the
  // page.
  const struct {
    int sw, sh, pw, ph;
    bool centered;
    int footer;
    PageRect picture, footerLine;
  } cases[] = {
      {800, 600, 6600, 4800, true, 100, {200, 0, 6200, 4650}, {0, 4700, 6600, 100}},
      {800, 600, 4800, 6600, true, 100, {0, 1425, 4800, 3600}, {0, 6500, 4800, 100}},
      {800, 600, 4800, 6600, false, 100, {0, 0, 4800, 3600}, {0, 6500, 4800, 100}},
      {800, 600, 4800, 6600, true, 0, {0, 1500, 4800, 3600}, {0, 6600, 4800, 0}},
      {800, 600, 4800, 50, true, 100, {2400, 0, 0, 0}, {0, 0, 4800, 50}},
  };
  for (const auto& c : cases) {
    const PrintedPage page = layoutPrintedPage(c.sw, c.sh, c.pw, c.ph, c.centered, c.footer);
    EXPECT_EQ(page.picture, c.picture) << c.pw << "x" << c.ph << " footer " << c.footer;
    EXPECT_EQ(page.footer, c.footerLine) << c.pw << "x" << c.ph << " footer " << c.footer;
  }
  // Landscape only when the picture is strictly wider than high.
  EXPECT_TRUE(printLandscape(800, 600));
  EXPECT_FALSE(printLandscape(600, 800));
  EXPECT_FALSE(printLandscape(600, 600));
}

TEST(PrintLayout, FooterNamesFileDateAndSizeAndThePdfFollowsTheModel) {
  std::tm when{};
  when.tm_mday = 4;
  when.tm_mon = 11;
  when.tm_year = 126;
  when.tm_hour = 3;
  when.tm_min = 7;
  // std::tm counts months from zero and years from 1900. The footer parts are joined by three
  // blanks, and without dimensions the size part is left out.
  EXPECT_EQ(printFooterText("cube.stl", when, std::array<double, 3>{20, 10.5, 0.125}),
            "cube.stl   04.12.2026 03:07   Größe 20 × 10.5 × 0.125");
  EXPECT_EQ(printFooterText("", when, std::nullopt), "Unbenannt   04.12.2026 03:07");
  // The upper-case .STL extension is replaced too. An empty model path falls back to the given
  // folder and the Unbenannt name.
  EXPECT_EQ(pdfPathForModel("/home/a/parts/cube.stl", "/home/a/"), "/home/a/parts/cube.pdf");
  EXPECT_EQ(pdfPathForModel("/home/a/parts/cube.v2.STL", "/home/a/"), "/home/a/parts/cube.v2.pdf");
  EXPECT_EQ(pdfPathForModel("/home/a/parts/noext", "/home/a/"), "/home/a/parts/noext.pdf");
  EXPECT_EQ(pdfPathForModel("", "/home/a/Dokumente/"), "/home/a/Dokumente/Unbenannt.pdf");
}

// The area takes the page's long-to-short ratio in landscape. 7016 / 4960 applied to height 900
// gives 1273.06, shown as 1273, while width 1000 gives 1000 × 4960 / 7016 = 706.95, shown as 707,
// so results are rounded to the nearest integer.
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

// Text lines are joined by CRLF. The third flag adds the request to turn the paper, and the fourth
// picks QUERFORMAT over HOCHFORMAT.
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

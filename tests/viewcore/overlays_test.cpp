/*
 * Checks overlay helpers by their outputs: axis colours, line pattern and cone radius chosen by
 * style, mode and brightness, and the caption's lines, fonts, contrast colour and blink cycle.
 * CaptionBlink keeps its timer and visibility itself but writes the blink-off flag back into the
 * caller's byte. A later start with that byte set therefore stays hidden until toggled.
 */
#include <gtest/gtest.h>

#include "viewcore/axis_style.h"
#include "viewcore/caption.h"

namespace faltrix {
namespace {

// Style 0, mode 0 uses 0.5 and 1 when bright and 0.25 and 0.75 when dim, with the high channel
// blue for x, green for y and red for z. Mode 1 gives white for style 0 and grey 0.75 for style 2.
TEST(AxisStyle, ColoursByStyleModeAndBrightness) {
  struct Case {
    int style, mode;
    bool bright;
    ColorFloats x, y, z;
  };
  const Case cases[] = {
      {0, 0, true, {0.5f, 0.5f, 1}, {0.5f, 1, 0.5f}, {1, 0.5f, 0.5f}},
      {0, 0, false, {0.25f, 0.25f, 0.75f}, {0.25f, 0.75f, 0.25f}, {0.75f, 0.25f, 0.25f}},
      {0, 1, false, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
      {1, 0, false, {0.25f, 0.25f, 0.75f}, {0.25f, 0.75f, 0.25f}, {0.75f, 0.25f, 0.25f}},
      {2, 1, false, {0.75f, 0.75f, 0.75f}, {0.75f, 0.75f, 0.75f}, {0.75f, 0.75f, 0.75f}},
  };
  for (const Case& c : cases) {
    const auto colors = axisColors(c.style, c.mode, c.bright);
    EXPECT_EQ(colors[0], c.x) << c.style << c.mode << c.bright;
    EXPECT_EQ(colors[1], c.y) << c.style << c.mode << c.bright;
    EXPECT_EQ(colors[2], c.z) << c.style << c.mode << c.bright;
  }
  EXPECT_EQ(axisStipple(2), 0xF00F);
  EXPECT_EQ(axisStipple(1), 0xFFFF);
  EXPECT_NEAR(axisConeRadius(10.0), 0.2679492, 1e-12);
}

// Without a caption the list is empty. Against the background 0.2, 0.5, 0.8 the text colour is
// 0.6, 0.75, 0.4. The second line uses the second font, which is italic and runs in direction 'U'.
TEST(Caption, LinesAndContrastColour) {
  EXPECT_TRUE(buildCaption(false, {0, 0, 0}).empty());
  const auto lines = buildCaption(true, {0.2f, 0.5f, 0.8f});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Faltrix V0.7.5.0");
  EXPECT_EQ(lines[0].font, 0);
  EXPECT_EQ(lines[0].x, 2);
  EXPECT_EQ(lines[0].y, 4);
  EXPECT_EQ(lines[1].font, 1);
  EXPECT_EQ(lines[1].x, 12);
  EXPECT_EQ(lines[1].y, 18);
  const ColorFloats expected{0.6f, 0.75f, 0.4f};
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(lines[0].colour[i], expected[i]);
  const auto fonts = captionFonts();
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[1].direction, 'U');
  EXPECT_TRUE(fonts[1].italic);
  EXPECT_FALSE(fonts[0].italic);
}

TEST(Caption, BlinkingStartsHiddenAndF5StopsOrRestarts) {
  CaptionBlink blink;
  uint8_t blinkOff = 0;
  blink.firstFrame(blinkOff);
  EXPECT_TRUE(blink.timerRunning());
  EXPECT_FALSE(blink.visible());  // first shown at the first tick
  blink.tick();
  EXPECT_TRUE(blink.visible());
  blink.toggle(blinkOff);
  EXPECT_FALSE(blink.timerRunning());
  EXPECT_FALSE(blink.visible());
  EXPECT_EQ(blinkOff, 1);
  blink.toggle(blinkOff);
  EXPECT_TRUE(blink.timerRunning());
  EXPECT_TRUE(blink.visible());
  EXPECT_EQ(blinkOff, 0);

  // After a restart with blinking switched off the caption stays hidden until F5.
  CaptionBlink restarted;
  blinkOff = 1;
  restarted.firstFrame(blinkOff);
  EXPECT_FALSE(restarted.timerRunning());
  EXPECT_FALSE(restarted.visible());
  restarted.toggle(blinkOff);
  EXPECT_TRUE(restarted.visible());
  EXPECT_EQ(blinkOff, 0);
}

}  // namespace
}  // namespace faltrix

/*
 * Builds the caption's data: two fonts, a colour that contrasts with the background, and two text
 * lines placed by font index and pixel position. CaptionBlink's toggle flips its own flags and the
 * caller's blinkOff together.
 */
#include "viewcore/caption.h"

#include "version.h"

namespace faltrix {

std::vector<ScreenFont> captionFonts() {
  ScreenFont upright, upwards;
  upwards.italic = true;
  upwards.direction = 'U';
  return {upright, upwards};
}

ColorFloats captionColor(const ColorFloats& background) {
  ColorFloats c{};
  for (int i = 0; i < 3; ++i)
    c[i] = background[i] <= 0.5f ? (background[i] + 1.0f) / 2.0f : background[i] / 2.0f;
  return c;
}

std::vector<ScreenText> buildCaption(bool visible, const ColorFloats& background) {
  if (!visible) return {};
  const ColorFloats c = captionColor(background);
  return {{std::string("Faltrix V") + ProgramVersion, 0, 2, 4, c},
          {"STL-Betrachter", 1, 12, 18, c}};
}

void CaptionBlink::toggle(uint8_t& blinkOff) {
  if (timerRunning_) {
    timerRunning_ = false;
    visible_ = false;
    blinkOff = 1;
  } else {
    timerRunning_ = true;
    visible_ = true;
    blinkOff = 0;
  }
}

}  // namespace faltrix

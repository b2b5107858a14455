// Screen texts and the blinking caption in the lower left corner of the view.
#pragma once

#include <string>
#include <vector>

#include "geom/vector3.h"
#include "viewcore/viewsettings.h"

namespace faltrix {

// A screen font: direction 'R' right, 'L' left, 'U' up, 'D' down.
struct ScreenFont {
  std::string face = "Arial";
  int height = 12, weight = 400;
  bool italic = false;
  char direction = 'R';
};

// One line of the screen text table, at window pixels counted from the lower left corner.
struct ScreenText {
  std::string text;  // at most 255 characters
  int font = 0;
  int x = 0, y = 0;
  ColorFloats colour{};
};

// A text centred where a model point projects (axis letters, grid values).
struct PointText {
  Vec3 point{};
  std::string text;
  ColorFloats colour{};
  int pixelHeight = 12;
  bool bold = false;
  bool inGridFont = false;  // the grid's label font instead of Arial
};

// The caption's two fonts: upright and italic running upwards.
std::vector<ScreenFont> captionFonts();

// Per channel b of the background: (b + 1) / 2 when b ≤ 0.5, else b / 2.
ColorFloats captionColor(const ColorFloats& background);

// The caption lines when visible, else none.
std::vector<ScreenText> buildCaption(bool visible, const ColorFloats& background);

// Blinking: the caption is hidden at first and flips on every tick of a 3000 ms timer, which
// starts at the first frame unless the user switched blinking off.
class CaptionBlink {
 public:
  static constexpr int IntervalMs = 3000;
  bool visible() const { return visible_; }
  bool timerRunning() const { return timerRunning_; }
  // First frame: starts the timer unless `blinkOff`.
  void firstFrame(bool blinkOff) { timerRunning_ = !blinkOff; }
  void tick() { visible_ = !visible_; }
  // F5: a running blink stops and hides the caption (sets blinkOff); otherwise the caption shows
  // at once and the blinking restarts (clears blinkOff).
  void toggle(uint8_t& blinkOff);

 private:
  bool visible_ = false, timerRunning_ = false;
};

}  // namespace faltrix

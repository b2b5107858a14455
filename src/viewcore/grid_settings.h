// The coordinate grid dialog's rules: what it opens with, what its OK stores, and the text that
// describes the label font.
#pragma once

#include <string>

#include "viewcore/viewsettings.h"

namespace faltrix {

// What the grid dialog shows and returns.
struct GridChoice {
  bool show = true;  // the grid is shown
  bool fineGrid = false, showLabels = true, largeDigits = false, colorAuto = true;
  ColorRef color = 0;  // user value
  GridFont font;
};

GridChoice gridChoiceFor(const ViewSettings& settings);

// OK: stores every value with the colour's float copy; true when the grid lines must be rebuilt
// (the fine lines changed).
bool applyGridChoice(const GridChoice& choice, ViewSettings& settings);

// The face name, the weight word (", fett" for 700; weights off the hundreds add nothing), then
// ", schräg", ", unterstrichen", ", durchgestrichen" as they apply.
std::string gridFontDescription(const GridFont& font);

// The weight word of gridFontDescription for 0, 100, … 900 (without the leading ", "); null for
// any other weight.
const char* fontWeightWord(int weight);

}  // namespace faltrix

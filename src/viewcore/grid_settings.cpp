/*
 * Converts between the view settings' integer flags and the grid dialog's booleans, and reports
 * whether a stored choice needs the grid lines rebuilt. It also builds the German description of
 * the label font from its face name, weight and styles.
 */
#include "viewcore/grid_settings.h"

#include <cstring>

namespace faltrix {

GridChoice gridChoiceFor(const ViewSettings& s) {
  GridChoice c;
  c.show = s.showGrid != 0;  // ticked only while the view shows the grid
  c.fineGrid = s.fineGrid != 0;
  c.showLabels = s.showGridLabels != 0;
  c.largeDigits = s.largeGridDigits != 0;
  c.colorAuto = s.gridColorAuto != 0;
  c.color = s.gridColor.user;
  c.font = s.gridFont;
  return c;
}

bool applyGridChoice(const GridChoice& c, ViewSettings& s) {
  // The comparison is made before the overwrite; only a change to the fine grid triggers a
  // rebuild.
  const bool rebuild = s.fineGrid != int32_t{c.fineGrid};
  s.showGrid = c.show;
  s.fineGrid = c.fineGrid;
  s.showGridLabels = c.showLabels;
  s.largeGridDigits = c.largeDigits;
  s.gridColorAuto = c.colorAuto;
  s.gridColor.setUser(c.color);
  s.gridFont = c.font;
  return rebuild;
}

const char* fontWeightWord(int weight) {
  static constexpr const char* words[] = {"Standard",   "super dünn", "extra dünn",   "dünn",
                                          "normal",     "mittel",     "etwas dicker", "fett",
                                          "extra fett", "super fett"};
  // 700 gives words[7]; 450 or 950 give null.
  if (weight < 0 || weight > 900 || weight % 100 != 0) return nullptr;
  return words[weight / 100];
}

std::string gridFontDescription(const GridFont& font) {
  // strnlen bounds a face name that fills the array without a terminator.
  std::string text(font.faceName.data(), strnlen(font.faceName.data(), font.faceName.size()));
  if (const char* word = fontWeightWord(font.weight)) text += std::string(", ") + word;
  if (font.italic) text += ", schräg";
  if (font.underline) text += ", unterstrichen";
  if (font.strikeOut) text += ", durchgestrichen";
  return text;
}

}  // namespace faltrix

/*
 * Turns a planar cut's mode and position into German status-bar text and the warning messages of
 * the cut dialog. Coordinates are printed with only as many decimals as the cut's step width
 * needs, so neighbouring positions stay distinct.
 */
#include "cuts/cut_position.h"

#include <algorithm>
#include <cmath>

#include "geom/c_locale.h"

namespace faltrix {

std::string cutAxisName(const PlanarCut& cut) {
  switch (cut.cutMode) {
    case 1:
      return "X";
    case 2:
      return "Y";
    case 3:
      return "Z";
    case 4:
      return "Ansicht";
    default:
      return {};
  }
}

// decimals = ceil(−log10(step / 10)), clamped to 0–6. Step 0.25 gives −log10(0.025) ≈ 1.6, so 2
// decimals. Step 5 gives 1 decimal. A non-positive step gives 6.
std::string formatCutCoordinate(double value, double stepWidth) {
  const int decimals =
      stepWidth > 0.0 ? std::clamp(int(std::ceil(-std::log10(stepWidth / 10))), 0, 6) : 6;
  std::string text = formatC("%.*f", decimals, value);
  // Zeros are trimmed only after a decimal point, so "100" keeps its zeros.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  // −0.001 printed with 2 decimals is "-0.00", which trims to "-0" and is returned as "0".
  return text == "-0" ? "0" : text;
}

std::string cutPositionText(const PlanarCut& cut) {
  if (!cut.active()) return {};
  return "Schnitt " + cutAxisName(cut) + " = " +
         formatCutCoordinate(cut.coordinate(), cut.cutStepWidth);
}

std::string cutStatusText(const PlanarCut& cut, const SectionMeasure& section) {
  return cutPositionText(cut) + ": " + sectionFigures(section);
}

Message cutCoordinateOutOfRangeMessage(const PlanarCut& cut) {
  const auto [low, high] = cut.coordinateRange();
  return {"Die Lage der Schnittebene muss zwischen " + formatCutCoordinate(low, cut.cutStepWidth) +
              " und " + formatCutCoordinate(high, cut.cutStepWidth) + " liegen!  ",
          "Lage der Schnittebene", MessageIcon::Exclamation, MessageButtons::Ok};
}

Message zeroCutStepsMessage() {
  return {
      "Mit 0 Schritten kann die Schnittebene nicht verschoben werden: bitte mindestens 1 "
      "Schritt wählen!  ",
      "Anzahl Schritte", MessageIcon::Exclamation, MessageButtons::Ok};
}

}  // namespace faltrix

// The cut's place in words: the status bar's "Schnitt X = -3.25" with the section's figures, the
// number format that tells one step from the next, and the refusals of the properties dialog.
#pragma once

#include <string>

#include "cuts/planar_cut.h"
#include "cuts/section_measure.h"
#include "model/reporter.h"

namespace faltrix {

// "X", "Y", "Z", "Ansicht" for a cut parallel to the view, "" without a cut.
std::string cutAxisName(const PlanarCut& cut);
// `value` with as many decimals as a tenth of `stepWidth` needs (0 to 6), trailing zeros and a
// bare point removed, never "-0": "-3.25", "12.5", "7".
std::string formatCutCoordinate(double value, double stepWidth);
// "Schnitt X = -3.25"; "" without a cut.
std::string cutPositionText(const PlanarCut& cut);
// The status bar's text of an active cut: "Schnitt X = 5: Fläche 100  Umfang 40  Umrisse 1".
std::string cutStatusText(const PlanarCut& cut, const SectionMeasure& section);

// A typed place outside the model: "Die Lage der Schnittebene muss zwischen 0 und 10 liegen!  ".
Message cutCoordinateOutOfRangeMessage(const PlanarCut& cut);
// A step count of 0, which would leave the plane nowhere to go.
Message zeroCutStepsMessage();

}  // namespace faltrix

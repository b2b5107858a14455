// The values of the statistics dialog, formatted as the dialog shows them.
#pragma once

#include <string>
#include <vector>

#include "analysis/mass_properties.h"
#include "model/modelstore.h"

namespace faltrix {

struct StatisticsField {
  int controlId;         // the dialog control that shows the value
  std::string label;     // e.g. "Dreiecke :"
  std::string value;     // e.g. " 12"
  bool isCount = false;  // a whole number that the dialog shows in groups of three digits
};

// The digits of a count in groups of three, parted by a narrow no-break space (U+202F), so that
// they cannot be taken for the decimal points of the lengths beside them: " 1234567" gives
// " 1 234 567"; leading blanks and a sign stay.
std::string groupThousands(const std::string& count);

// Removes trailing "0" characters of a decimal text; a text left ending in "." gets one "0" back.
std::string trimDecimal(std::string text);

// The fifteen value fields in the dialog's order, from "Länge in X :" to the tolerance.
std::vector<StatisticsField> statisticsFields(const CFaltrixDoc& doc);

// A measured length, area, volume or angle: 8 significant digits, no exponent below 1e8.
std::string measureNumber(double value);

// The rows below the fifteen: "Oberfläche :", "Volumen :" ("–" and the reason when the model is
// open), "Schwerpunkt :" and "Geschlossen :" ("ja" or "nein").
std::vector<StatisticsField> massPropertyFields(const MassProperties& mass);

// Every row the statistics show: statisticsFields, then massPropertyFields.
std::vector<StatisticsField> statisticsRows(const CFaltrixDoc& doc, const MassProperties& mass);

// Message lines: after loading ("ASCII-Datei in 0.42 Sekunden analysiert" or the binary form),
// after a topology recomputation ("Daten in … Sekunden analysiert"), and for the statistics command
// ("Datei besitzt ASCII-Format" or "Datei besitzt binäres Format").
std::string loadMessageLine(const CFaltrixDoc& doc, double seconds);
std::string recomputeMessageLine(double seconds);
std::string formatMessageLine(const CFaltrixDoc& doc);

}  // namespace faltrix

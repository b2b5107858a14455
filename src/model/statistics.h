// The values of the statistics dialog, formatted as the dialog shows them.
#pragma once

#include <string>
#include <vector>

#include "model/modelstore.h"

namespace faltrix {

struct StatisticsField {
  int controlId;      // the dialog control that shows the value
  std::string label;  // e.g. "Dreiecke :"
  std::string value;  // e.g. " 12"
};

// Removes trailing "0" characters of a decimal text; a text left ending in "." gets one "0" back.
std::string trimDecimal(std::string text);

// The fourteen value fields in the dialog's order, from "Länge in X :" to the tolerance.
std::vector<StatisticsField> statisticsFields(const CFaltrixDoc& doc);

// Message lines: after loading ("ASCII-Datei in 0.42 Sekunden analysiert" or the binary form),
// after a topology recomputation ("Daten in … Sekunden analysiert"), and for the statistics command
// ("Datei besitzt ASCII-Format" or "Datei besitzt binäres Format").
std::string loadMessageLine(const CFaltrixDoc& doc, double seconds);
std::string recomputeMessageLine(double seconds);
std::string formatMessageLine(const CFaltrixDoc& doc);

}  // namespace faltrix

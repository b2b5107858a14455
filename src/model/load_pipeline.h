// The load of an STL file into the store: the ASCII reader, else the binary reader, then the
// analysis, visibility and the refit flag. Messages and progress go through doc.reporter.
#pragma once

#include <string>

#include "model/modelstore.h"

namespace faltrix {

struct LoadResult {
  bool accepted = false;  // false: neither reader took the file (the message was shown)
  double seconds = 0.0;   // time taken by reading and analysis
};

// Empties the store, then loads `path`. A refused file shows "Datei enthaelt keine geeigneten
// Daten" and leaves the store empty. Showing the statistics afterwards is the caller's (it knows
// doc.showStatisticsAfterOpen and has a window to show them in).
LoadResult loadModelFile(CFaltrixDoc& doc, const std::string& path);

}  // namespace faltrix

// The topology recomputation: welding with a tolerance and, on request, removing duplicate
// triangles, always starting from the geometry as it stood before the first recomputation after
// the load, so that recomputations never accumulate.
#pragma once

#include <string>

#include "model/modelstore.h"

namespace faltrix {

inline constexpr const char* kNoGeometryText =
    "Es ist keine Geometrie zur Neuberechnung der Topologie vorhanden!  ";
inline constexpr const char* kNoGeometryCaption = "Keine Geometrie vorhanden";

struct RecomputeResult {
  bool analysed = false;  // false: nothing loaded, or a copy could not be allocated
  double seconds = 0.0;   // for the statistics line "Daten in %s Sekunden analysiert"
};

// The first run takes the baseline copies of corners, points and normals; later runs restore
// them (re-sorting the points when transformations left them out of order). Then the weld with
// pointTolerance, the analysis with removeDuplicates, and every triangle visible. From 100,000
// triangles on a progress bar "Schritt 1: Identische Punkte werden gesucht ..." runs. Stops
// silently when a copy cannot be allocated. Showing the statistics is the caller's.
RecomputeResult recomputeTopology(CFaltrixDoc& doc);

// True when there are points to recompute; otherwise shows the warning above.
bool checkGeometryForRecompute(CFaltrixDoc& doc);

// The tolerance as the dialog offers it: "%f" without trailing zeros, e.g. "0.1" or "0.0".
std::string toleranceText(float tolerance);

// The command after the dialog's OK: stores the tolerance (a negative one is ignored) and the
// duplicate choice, then recomputes.
RecomputeResult recomputeTopologyWith(CFaltrixDoc& doc, double tolerance, bool removeDuplicates);

}  // namespace faltrix

// The load of an STL file into the store: the ASCII reader, else the binary reader, then the
// analysis, visibility and the refit flag. Messages and progress go through doc.reporter.
#pragma once

#include <string>

#include "model/modelstore.h"

namespace faltrix {

enum class LoadStatus {
  Loaded,      // a reader took the file and the analysis ran
  Refused,     // neither reader takes the file: "Datei enthält keine geeigneten Daten", and the
               // store keeps its model
  Emptied,     // the store was emptied, then the reading failed: the memory for it could not be
               // had ("Nicht genügend Arbeitsspeicher …"), or the file changed meanwhile
  CannotOpen,  // the file cannot be read at all or is no regular file: reported, and the store
               // keeps its model
};

struct LoadResult {
  LoadStatus status = LoadStatus::Refused;
  double seconds = 0.0;  // time taken by reading and analysis
  // The model holds only part of the file: more than MaxTriangles facets, the file ended early
  // while it was read, or an ASCII text ended early (zero bytes, no facet near the start). All are
  // reported with a message after the analysis, as is a model without triangles.
  bool truncated = false;
};

// Whether a load analyses the model. Without the analysis (a quick picture of a huge model) the
// triangles stay as the reader gives them: corners merged, degenerate triangles removed, missing
// normals computed, orientation not repaired.
enum class LoadAnalysis { Run, Skip };

// Empties the store, unless `path` cannot be opened or is no STL file, then loads `path`: ASCII
// reader, else binary reader, then the analysis, all triangles visible, baselineTriangleCount set,
// refit flag set, change flags clear (the repairs of loading are no change of the user's). Facets
// with a NaN or infinite coordinate are left out and reported: "N Dreiecke mit ungültigen
// Koordinaten entfernt". Messages and progress go through doc.reporter. Showing the statistics
// afterwards is the caller's (it knows doc.showStatisticsAfterOpen and has a window to show them
// in).
LoadResult loadModelFile(CFaltrixDoc& doc, const std::string& path,
                         LoadAnalysis analysis = LoadAnalysis::Run);

// "Datei enthält keine geeigneten Daten", the file's path and what to do: the error for a file
// that no reader takes.
Message noSuitableDataMessage(const std::string& path);

}  // namespace faltrix

// The model of a picture command: an STL file loaded as the viewer loads it, or an OFF, OBJ, PLY,
// Open Inventor or VRML file converted into a temporary STL file first (as the viewer's converter
// commands do before they open the result). Messages go to the reporter.
#pragma once

#include <string>

#include "model/modelstore.h"
#include "model/reporter.h"

namespace faltrix::cli {

struct PictureInput {
  bool loaded = false;
  // The conversion reported faults of the input, or the model holds only part of the file.
  bool faultsReported = false;
};

// Loads `path` into `doc`; a converted file is written into `workFolder` and removed again. An STL
// file of more than `analysisLimit` facets (estimated from its size as binary STL; 0: no limit)
// skips the analysis (LoadAnalysis::Skip).
PictureInput loadPictureModel(CFaltrixDoc& doc, const std::string& path,
                              const std::string& workFolder, Reporter& reporter,
                              int64_t analysisLimit = 0);

}  // namespace faltrix::cli

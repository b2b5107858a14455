// The picture commands' common path: load the model (any format the viewer reads or converts),
// draw it as the view does without a window, write the PNG file. Messages go to stderr.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "render/model_picture.h"

namespace faltrix::cli {

struct PictureJob {
  std::string command;  // the subcommand's name, first word of its messages
  std::string input;
  std::string output;
  PictureRequest request;
  bool transparentBackground = false;  // the background's pixels get alpha 0
  // Above this many facets the model is drawn without the analysis (picture_input.h).
  int64_t analysisLimit = 0;  // 0: no limit
  // Above this many triangles only a sample is drawn, chosen to stay near this count: triangles
  // spread evenly over the surface, those large enough to show, and the sample's corners as points.
  int64_t triangleBudget = 0;  // 0: no limit
};

// Adds the commands' input and output arguments: the model file and the PNG file.
void addPictureFiles(CLI::App& command, PictureJob& job, std::string& output);

// `workFolder` holds the files made on the way (WorkFolder); an empty one fails. Returns the exit
// status: kExitOk, kExitWithWarnings (written, the input's faults reported),
// kExitFailed (nothing written: input unreadable, no OpenGL, output not writable).
int makePictureFile(const PictureJob& job, const std::string& workFolder);

}  // namespace faltrix::cli

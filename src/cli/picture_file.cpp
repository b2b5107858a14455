#include "cli/picture_file.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/picture_input.h"
#include "cli/terminal_reporter.h"

namespace faltrix::cli {

namespace {

// About `budget` triangles, and every one that covers more than about four pixels of a picture
// `side` pixels wide, whose absence would show.
MeshSampling sampleFor(const CFaltrixDoc& doc, int64_t budget, int side) {
  double diagonal = 0.0;
  for (int i = 0; i < 3; ++i)
    diagonal += double(doc.boundsMax[i] - doc.boundsMin[i]) * (doc.boundsMax[i] - doc.boundsMin[i]);
  const double pixel = std::sqrt(diagonal) / side;
  return {double(budget) / double(doc.triangleCount), 4 * pixel * pixel};
}

}  // namespace

void addPictureFiles(CLI::App& command, PictureJob& job, std::string& output) {
  // A missing input is the loader's to report, in German and with its name, as for stats.
  command
      .add_option("input", job.input,
                  "STL file, or an OFF, OBJ, PLY, Open Inventor or VRML file to convert")
      ->required();
  command.add_option("output", output, "PNG file to write")->required();
}

int makePictureFile(const PictureJob& job, const std::string& workFolder) {
  if (workFolder.empty()) {
    std::cerr << job.command << ": no temporary folder to work in\n";
    return kExitFailed;
  }
  ModelPicture modelPicture(job.request);  // the driver starts while the model loads
  TerminalReporter reporter;
  auto doc = std::make_unique<CFaltrixDoc>();
  const PictureInput input =
      loadPictureModel(*doc, job.input, workFolder, reporter, job.analysisLimit);
  if (!input.loaded) return kExitFailed;

  MeshSampling sampling;
  if (job.triangleBudget > 0 && doc->triangleCount > job.triangleBudget)
    sampling = sampleFor(*doc, job.triangleBudget, std::min(job.request.width, job.request.height));
  RgbaImage picture;
  const std::string failure = modelPicture.render(*doc, sampling, picture);
  if (!failure.empty()) {
    std::cerr << job.command << ": cannot draw without a display: " << failure << '\n';
    return kExitFailed;
  }
  const std::string writeFailure = writePngFile(picture, job.transparentBackground, job.output);
  if (!writeFailure.empty()) {
    std::cerr << job.command << ": cannot write \"" << job.output << "\": " << writeFailure << '\n';
    return kExitFailed;
  }
  return input.faultsReported ? kExitWithWarnings : kExitOk;
}

}  // namespace faltrix::cli

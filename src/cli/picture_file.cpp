#include "cli/picture_file.h"

#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/picture_input.h"
#include "cli/terminal_reporter.h"

namespace faltrix::cli {

int makePictureFile(const PictureJob& job, const std::string& workFolder) {
  TerminalReporter reporter;
  auto doc = std::make_unique<CFaltrixDoc>();
  const PictureInput input = loadPictureModel(*doc, job.input, workFolder, reporter);
  if (!input.loaded) return kExitFailed;

  PictureRequest request = job.request;
  const int64_t visible = doc->triangleCount;
  if (job.triangleBudget > 0 && visible > job.triangleBudget)
    request.stride = static_cast<int32_t>((visible + job.triangleBudget - 1) / job.triangleBudget);
  RgbaImage picture;
  const std::string failure = renderModelPicture(*doc, request, picture);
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

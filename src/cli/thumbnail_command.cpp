// faltrix-cli thumbnail -s SIZE IN OUT.png: the file manager's picture of a model (the
// freedesktop thumbnailer call). A square picture in the iso view on a transparent background,
// within a time limit; large models are drawn reduced so that the picture comes in time.
#include <filesystem>
#include <memory>

#include "cli/commands.h"
#include "cli/picture_file.h"
#include "cli/time_limit.h"
#include "cli/work_folder.h"

namespace faltrix::cli {

namespace {

// A file manager waits for this long at most; then the thumbnail is given up.
constexpr double kThumbnailSeconds = 20.0;
// Larger models are drawn without the analysis, which takes most of a load's time.
constexpr int64_t kThumbnailAnalysisLimit = 1'000'000;
// Triangles drawn at most: far more than a thumbnail has pixels, so the picture keeps its shape.
constexpr int64_t kThumbnailTriangles = 250'000;

struct ThumbnailArguments {
  PictureJob job;
  int size = 256;
  std::string output;
};

// Puts the finished picture in its place, also across file systems.
bool moveFile(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (!error) return true;
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                    error);
}

int runThumbnail(ThumbnailArguments& arguments) {
  PictureJob& job = arguments.job;
  job.request.width = job.request.height = arguments.size;
  job.request.viewType = 7;
  job.request.settings.updateDerivedColors();
  job.transparentBackground = true;
  job.analysisLimit = kThumbnailAnalysisLimit;
  job.triangleBudget = kThumbnailTriangles;
  job.request.settings.pointSize = 2;  // the corners of a sampled model: fine grain
  // The child writes into the work folder, which the parent removes whatever became of the child.
  const WorkFolder work;
  job.output = (std::filesystem::path(work.path()) / "thumbnail.png").string();
  const std::optional<int> status =
      runWithTimeLimit(kThumbnailSeconds, [&] { return makePictureFile(job, work.path()); });
  if (!status) {
    std::cerr << "thumbnail: no picture of \"" << job.input << "\" within " << kThumbnailSeconds
              << " seconds\n";
    return kExitFailed;
  }
  if (*status != kExitOk && *status != kExitWithWarnings) return *status;
  if (!moveFile(job.output, arguments.output)) {
    std::cerr << "thumbnail: cannot write \"" << arguments.output << "\"\n";
    return kExitFailed;
  }
  return *status;
}

}  // namespace

void addThumbnailCommand(CLI::App& app, int& exitStatus) {
  auto arguments = std::make_shared<ThumbnailArguments>();
  arguments->job.command = "thumbnail";
  CLI::App* command = app.add_subcommand(
      "thumbnail", "Write a file manager's thumbnail of a model (freedesktop thumbnailer)");
  command->add_option("-s,--size", arguments->size, "Width and height in pixels")
      ->check(CLI::Range(1, kMaxPictureSide))
      ->capture_default_str();
  addPictureFiles(*command, arguments->job, arguments->output);
  command->callback([arguments, &exitStatus] { exitStatus = runThumbnail(*arguments); });
}

}  // namespace faltrix::cli

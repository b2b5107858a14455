// faltrix-cli thumbnail -s SIZE IN OUT.png: the file manager's picture of a model (the
// freedesktop thumbnailer call). A square picture in the iso view on a transparent background,
// within a time limit; large models are drawn reduced so that the picture comes in time.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "cli/commands.h"
#include "cli/output_check.h"
#include "cli/picture_file.h"
#include "cli/time_limit.h"
#include "cli/work_folder.h"
#include "model/input_file.h"
#include "model/replacing_file.h"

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

// Puts the finished picture in its place as render writes its own: beside the target first, so
// that a failed write (a full disk) keeps an existing target. The work folder may lie on another
// file system, where a rename cannot reach. Returns the reason of a failure, empty on success.
std::string placePicture(const std::string& picture, const std::string& target) {
  const File source(std::fopen(picture.c_str(), "rb"));
  if (!source) return std::strerror(errno);
  ReplacingFile file(target);
  std::vector<char> block(1 << 16);
  while (file.ok()) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), source.get());
    if (got == 0) break;
    file.write(block.data(), got);
  }
  if (std::ferror(source.get())) return "cannot read the picture";
  return file.commit() ? std::string() : file.error();
}

int runThumbnail(ThumbnailArguments& arguments) {
  PictureJob& job = arguments.job;
  if (outputWouldOverwriteInput(job.command, job.input, arguments.output)) return kExitUsage;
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
  if (const std::string failure = placePicture(job.output, arguments.output); !failure.empty()) {
    std::cerr << "thumbnail: cannot write \"" << arguments.output << "\": " << failure << '\n';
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

// faltrix-cli render IN OUT.png [--view V] [--size WxH] [--background COLOUR] [--edges]: the model
// as the viewer draws it, into a PNG file, without a display.
#include <charconv>
#include <map>
#include <memory>

#include "cli/commands.h"
#include "cli/output_check.h"
#include "cli/picture_file.h"
#include "cli/work_folder.h"

namespace faltrix::cli {

namespace {

// The camera's standard views by name.
const std::map<std::string, int> kViews{{"top", 1},   {"bottom", 2}, {"left", 3}, {"right", 4},
                                        {"front", 5}, {"back", 6},   {"iso", 7}};

// View, size and background stay as the texts given on the command line. Validators check them
// while parsing, and runRender converts them into the request.
struct RenderArguments {
  PictureJob job;
  std::string view = "top";
  std::string size = "800x600";
  std::string background;  // empty: the viewer's
  bool edges = false;
};

// "800x600" gives 800 and 600. Both sides must be fully consumed and each must lie between 1 and
// kMaxPictureSide. "800x", "x600" and "800x600px" fail.
bool parseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* end = text.data() + text.size();
  const auto w = std::from_chars(text.data(), text.data() + x, width);
  const auto h = std::from_chars(text.data() + x + 1, end, height);
  return w.ec == std::errc() && w.ptr == text.data() + x && h.ec == std::errc() && h.ptr == end &&
         width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// "#RRGGBB" or "RRGGBB"; "transparent" gives the viewer's colour with alpha 0.
bool parseColour(std::string text, ColorRef& colour) {
  if (text.starts_with('#')) text.erase(0, 1);
  unsigned value = 0;
  // Reads base 16, so "#ff8000" gives 0xff8000, which the shifts split into red, green and blue.
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // Exactly six hex digits, all consumed; "fff" and "ff80001" are refused.
  if (text.size() != 6 || parsed.ec != std::errc() || parsed.ptr != text.data() + 6) return false;
  colour = makeColor(static_cast<int>(value >> 16), static_cast<int>(value >> 8),
                     static_cast<int>(value));
  return true;
}

int runRender(RenderArguments& arguments) {
  PictureJob& job = arguments.job;
  if (outputWouldOverwriteInput(job.command, job.input, job.output)) return kExitUsage;
  PictureRequest& request = job.request;
  parseSize(arguments.size, request.width, request.height);
  request.viewType = kViews.at(arguments.view);
  // "transparent" keeps the viewer's background colour and only sets alpha 0 when the file is
  // written.
  job.transparentBackground = arguments.background == "transparent";
  if (!arguments.background.empty() && !job.transparentBackground)
    parseColour(arguments.background, request.settings.backgroundColor);
  request.settings.wireframeOverlay = arguments.edges ? 1 : 0;
  request.settings.updateDerivedColors();
  // The WorkFolder stays alive until makePictureFile returns, so the converted file can be written
  // inside it.
  const WorkFolder work;
  return makePictureFile(job, work.path());
}

}  // namespace

// The arguments live in a shared_ptr held by the callback, so they outlive this function.
// exitStatus must outlive the parse, because the callback writes it.
void addRenderCommand(CLI::App& app, int& exitStatus) {
  auto arguments = std::make_shared<RenderArguments>();
  arguments->job.command = "render";
  CLI::App* command = app.add_subcommand(
      "render", "Draw the model as the viewer does into a PNG file, without a display");
  // The output argument is stored directly into job.output, where makePictureFile reads it.
  addPictureFiles(*command, arguments->job, arguments->job.output);
  // IsMember gets its own copy of the view map.
  std::map<std::string, int> views = kViews;
  command->add_option("--view", arguments->view, "Standard view of the camera")
      ->check(CLI::IsMember(views))
      ->capture_default_str();
  command->add_option("--size", arguments->size, "Picture size in pixels")
      ->type_name("WxH")
      ->check(CLI::Validator(
          [](std::string& text) {
            // Parses into throwaways; runRender parses the stored text again.
            int width = 0, height = 0;
            return parseSize(text, width, height)
                       ? std::string()
                       : "expected WxH with each side 1 to " + std::to_string(kMaxPictureSide);
          },
          ""))
      ->capture_default_str();
  command
      ->add_option("--background", arguments->background,
                   "Background colour #RRGGBB, or transparent (default: the viewer's)")
      ->type_name("COLOUR")
      ->check(CLI::Validator(
          [](std::string& text) {
            ColorRef colour = 0;
            return text == "transparent" || parseColour(text, colour)
                       ? std::string()
                       : "expected #RRGGBB or transparent, got " + text;
          },
          ""));
  command->add_flag("--edges", arguments->edges, "Draw the triangles' edges over the model");
  command->callback([arguments, &exitStatus] { exitStatus = runRender(*arguments); });
}

}  // namespace faltrix::cli

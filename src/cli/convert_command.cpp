// faltrix-cli convert IN OUT [--tolerance T]: converts an OFF, OBJ, PLY, Open Inventor or VRML file
// into a binary STL file. Messages go to stderr, the closing line to stdout.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/output_check.h"
#include "cli/terminal_reporter.h"
#include "convert/conversion.h"
#include "convert/converter_registry.h"

namespace faltrix::cli {

namespace {

// Filled by CLI11 while parsing and read by runConvert from the subcommand's callback.
struct ConvertOptions {
  std::string input;
  std::string output;
  double tolerance = kDefaultConverterTolerance;
  std::string format;  // a converter's extension; empty: by the input's extension
};

// A length: a finite number, 0 or more.
const CLI::Validator kLengthCheck(
    [](std::string& text) -> std::string {
      double value = 0;
      // "-1", "inf" and "nan" are refused, while "0" passes.
      if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0) {
        return "must be a number of 0 or more, not " + text;
      }
      // An empty string tells CLI11 the value is valid.
      return {};
    },
    "LENGTH");

int runConvert(const ConvertOptions& options) {
  // A given --format wins over the input's extension.
  const ConverterFormat* format = options.format.empty() ? converterForPath(options.input)
                                                         : converterForExtension(options.format);
  if (!format) {
    std::cerr << "convert: no converter for \"" << options.input
              << "\" (the input must end in .off, .obj, .ply, .iv, .wrl, .vrml, .wrz or .wrl.gz, "
                 "or --format must name one)\n";
    return kExitUsage;
  }
  // Checked before the reporter or conversion starts, so a refused pair writes nothing.
  if (outputWouldOverwriteInput("convert", options.input, options.output)) return kExitUsage;
  TerminalReporter reporter;
  const ConversionRequest request{options.input, options.output, options.tolerance, false};
  const ConversionResult result = runConversion(*format, request, reporter);
  if (result.finalMessage) {
    std::string text = result.finalMessage->text;
    // Carriage returns in the message text are dropped for terminal output.
    std::erase(text, '\r');
    std::cout << result.finalMessage->caption << ": " << text << '\n';
  }
  // Status 1 when no output was written, 3 when it was written but a format message was shown, 0
  // otherwise.
  if (!result.outputWritten) return kExitFailed;
  return result.formatMessageShown ? kExitWithWarnings : kExitOk;
}

}  // namespace

void addConvertCommand(CLI::App& app, int& exitStatus) {
  // Shared because the callback runs after this function returns and must still reach the options.
  auto options = std::make_shared<ConvertOptions>();
  CLI::App* convert = app.add_subcommand(
      "convert", "Convert an OFF, OBJ, PLY, Open Inventor or VRML file into a binary STL file");
  convert->add_option("input", options->input, "File to convert, chosen by its extension")
      ->required();
  convert->add_option("output", options->output, "Binary STL file to write")->required();
  convert
      ->add_option("--tolerance", options->tolerance,
                   "Largest distance of tessellated spheres, cylinders and cones from the true "
                   "surface")
      ->check(kLengthCheck)
      ->capture_default_str();
  convert
      ->add_option("--format", options->format,
                   "The input's format when its extension does not tell: off, obj, ply, iv or wrl")
      ->check(CLI::IsMember({"off", "obj", "ply", "iv", "wrl"}));
  // exitStatus is captured by reference, so main's variable must outlive parsing.
  convert->callback([options, &exitStatus] { exitStatus = runConvert(*options); });
}

}  // namespace faltrix::cli

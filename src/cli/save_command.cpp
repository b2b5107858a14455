// faltrix-cli save: load an STL file, apply the model options and save it as binary or ASCII STL.
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/model_options.h"
#include "cli/terminal_reporter.h"
#include "model/load_pipeline.h"
#include "model/save_model.h"

namespace faltrix::cli {

namespace {

struct SaveArguments {
  std::string input;
  std::string output;
  bool ascii = false;
  bool binary = false;
  ModelOptions model;
};

int runSave(const CLI::App& command, const SaveArguments& arguments) {
  TerminalReporter reporter;
  auto doc = std::make_unique<CFaltrixDoc>();
  doc->reporter = &reporter;
  const LoadResult load = loadModelFile(*doc, arguments.input);
  if (load.status != LoadStatus::Loaded) return kExitFailed;
  if (!applyModelOptions(*doc, arguments.model, command)) return kExitFailed;
  // The flags act as the menu commands "Speichern ASCII" and "Speichern BINÄR"; without one the
  // format of the loaded file is kept.
  if (arguments.ascii) doc->setSaveFormatOverride(1);
  if (arguments.binary) doc->setSaveFormatOverride(0);
  applySaveFormatRule(*doc);
  if (!saveModel(*doc, arguments.output)) return kExitFailed;
  // Facets the load left out are lost in the output too: a script must be able to tell.
  return load.truncated ? kExitWithWarnings : kExitOk;
}

}  // namespace

void addSaveCommand(CLI::App& app, int& exitStatus) {
  auto arguments = std::make_shared<SaveArguments>();
  CLI::App* command = app.add_subcommand(
      "save", "Load an STL file, change it as the options say and save it as STL");
  // A missing input is the loader's to report, in German and with its name, as for stats.
  command->add_option("input", arguments->input, "STL file to read")->required();
  command->add_option("output", arguments->output, "STL file to write (replaced when complete)")
      ->required();
  CLI::Option* ascii = command->add_flag("--ascii", arguments->ascii, "Write ASCII STL");
  CLI::Option* binary = command->add_flag("--binary", arguments->binary, "Write binary STL");
  ascii->excludes(binary);
  addModelOptions(*command, arguments->model);
  command->callback(
      [command, arguments, &exitStatus] { exitStatus = runSave(*command, *arguments); });
}

}  // namespace faltrix::cli

// faltrix-cli: the headless tool over the core, for batch use and scripts.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string_view>

#include "cli/commands.h"
#include "version.h"

namespace {

// CLI11 takes "--name=" as "--name" alone, so "--fill-holes=" would quietly mean the largest
// holes. An option written with '=' must have its value; arguments after "--" are files.
bool refuseEmptyOptionValues(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") return false;
    if (argument.starts_with("--") && argument.ends_with('=')) {
      std::cerr << argument << " has no value after '='\n"
                << "Run with --help for more information.\n";
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Faltrix command line: check, repair and convert triangle meshes in STL files."};
  app.set_version_flag("--version", std::string("faltrix-cli ") + faltrix::ProgramVersion);
  app.require_subcommand(1);
  int exitStatus = faltrix::cli::kExitOk;
  faltrix::cli::addStatsCommand(app, exitStatus);
  faltrix::cli::addSaveCommand(app, exitStatus);
  faltrix::cli::addConvertCommand(app, exitStatus);
  faltrix::cli::addRenderCommand(app, exitStatus);
  faltrix::cli::addThumbnailCommand(app, exitStatus);
  if (refuseEmptyOptionValues(argc, argv)) return faltrix::cli::kExitUsage;
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? faltrix::cli::kExitOk : faltrix::cli::kExitUsage;
  }
  return exitStatus;
}

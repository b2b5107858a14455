// faltrix-cli: the headless tool over the core, for batch use and scripts.
#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "version.h"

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
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? faltrix::cli::kExitOk : faltrix::cli::kExitUsage;
  }
  return exitStatus;
}

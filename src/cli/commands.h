// The subcommands of faltrix-cli. Each registers itself on the application; its callback stores
// the process exit status in `exitStatus`.
#pragma once

#include <CLI/CLI.hpp>

namespace faltrix::cli {

// Exit statuses shared by all subcommands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// The output was written, but the input had faults that were reported.
inline constexpr int kExitWithWarnings = 3;

void addStatsCommand(CLI::App& app, int& exitStatus);
// save IN OUT [--ascii | --binary] with the model options: load, change, save.
void addSaveCommand(CLI::App& app, int& exitStatus);
void addConvertCommand(CLI::App& app, int& exitStatus);
// render IN OUT.png: the model as the viewer draws it, without a display.
void addRenderCommand(CLI::App& app, int& exitStatus);
// thumbnail -s SIZE IN OUT.png: the file manager's thumbnail, within a time limit.
void addThumbnailCommand(CLI::App& app, int& exitStatus);

}  // namespace faltrix::cli

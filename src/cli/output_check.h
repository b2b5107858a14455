// The check every command that writes a file makes before it starts: the output must not be the
// input, which the command would destroy while it still reads it, or replace by something else.
#pragma once

#include <string>

namespace faltrix::cli {

// True when `output` is the file `input` names, after symbolic links are followed (also a hard
// link to it); then "<command>: the output "<output>" would overwrite the input" goes to stderr
// and the command ends with kExitUsage. False for an output that does not exist yet.
bool outputWouldOverwriteInput(const std::string& command, const std::string& input,
                               const std::string& output);

}  // namespace faltrix::cli

#include "cli/output_check.h"

#include <filesystem>
#include <iostream>

namespace faltrix::cli {

bool outputWouldOverwriteInput(const std::string& command, const std::string& input,
                               const std::string& output) {
  std::error_code missing;  // an output not there yet is no input
  if (!std::filesystem::equivalent(input, output, missing)) return false;
  std::cerr << command << ": the output \"" << output << "\" would overwrite the input\n";
  return true;
}

}  // namespace faltrix::cli

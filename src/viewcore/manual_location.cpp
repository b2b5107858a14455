#include "viewcore/manual_location.h"

#include <filesystem>

namespace faltrix {

std::string findManual(const std::string& programFolder, const std::string& installedFolder) {
  namespace fs = std::filesystem;
  const fs::path besideProgram = fs::path(programFolder) / ManualFileName;
  const fs::path installed = fs::path(programFolder) / installedFolder / ManualFileName;
  std::error_code error;
  if (!fs::is_regular_file(besideProgram, error) && fs::is_regular_file(installed, error))
    return installed.lexically_normal().string();
  return besideProgram.string();
}

}  // namespace faltrix

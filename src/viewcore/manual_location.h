// Where F1 finds the user manual "Faltrix_UserManual.pdf".
#pragma once

#include <string>

namespace faltrix {

inline constexpr const char* ManualFileName = "Faltrix_UserManual.pdf";

// The manual beside the program in `programFolder` (the build folder) if it is there, else the
// installed one at `programFolder`/`installedFolder` (a path relative to the program's folder)
// if that is there, else the path beside the program, so that the desktop reports it missing.
std::string findManual(const std::string& programFolder, const std::string& installedFolder);

}  // namespace faltrix

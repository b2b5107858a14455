// Where F1 finds the user manual "Faltrix_UserManual.pdf", and what it says when it cannot show it.
#pragma once

#include <string>

#include "model/reporter.h"

namespace faltrix {

inline constexpr const char* ManualFileName = "Faltrix_UserManual.pdf";

// The manual beside the program in `programFolder` (the build folder) if it is there, else the
// installed one at `programFolder`/`installedFolder` (a path relative to the program's folder)
// if that is there, else the path beside the program, so that the desktop reports it missing.
std::string findManual(const std::string& programFolder, const std::string& installedFolder);

// F1 could not show the manual at `path`: the file is `missing`, or the desktop has no program to
// open it. The message names the full path, so that the user can open it by hand.
Message manualNotShownMessage(const std::string& path, bool missing);
// The desktop could not open the manual's `folder`.
Message manualFolderNotShownMessage(const std::string& folder);

}  // namespace faltrix

/*
 * Creates a uniquely named folder under the system's temporary folder with mkdtemp, which rewrites
 * the XXXXXX in the buffer. The destructor removes it with its contents; a failed step leaves the
 * path empty.
 */
#include "cli/work_folder.h"

#include <stdlib.h>

#include <filesystem>

namespace faltrix::cli {

WorkFolder::WorkFolder() {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "faltrix-XXXXXX").string();
  if (!error && mkdtemp(pattern.data())) path_ = pattern;
}

WorkFolder::~WorkFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace faltrix::cli

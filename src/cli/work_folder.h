// A private temporary folder for the files a command writes on its way (a converted model, a
// picture before it takes its place), removed with everything in it when the object goes.
#pragma once

#include <string>

namespace faltrix::cli {

class WorkFolder {
 public:
  WorkFolder();  // in the system's temporary folder; path() is empty when it cannot be made
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace faltrix::cli

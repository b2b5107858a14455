#include "viewcore/manual_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace faltrix {
namespace {

namespace fs = std::filesystem;

// An installed tree: <root>/bin holds the program, <root>/share/faltrix the manual.
TEST(ManualLocation, BesideTheProgramFirstThenTheInstalledFolderElseBesideTheProgram) {
  const fs::path root =
      fs::temp_directory_path() / ("faltrix_manual_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "bin");
  fs::create_directories(root / "share" / "faltrix");
  const std::string bin = (root / "bin").string();
  const std::string beside = (root / "bin" / ManualFileName).string();
  const std::string installed = (root / "share" / "faltrix" / ManualFileName).string();

  EXPECT_EQ(findManual(bin, "../share/faltrix"), beside);  // nowhere: the desktop reports it
  std::ofstream(installed) << "%PDF";
  EXPECT_EQ(findManual(bin, "../share/faltrix"), installed);
  fs::create_directory(beside);  // a folder of that name is no manual
  EXPECT_EQ(findManual(bin, "../share/faltrix"), installed);
  fs::remove(beside);
  std::ofstream(beside) << "%PDF";
  EXPECT_EQ(findManual(bin, "../share/faltrix"), beside);
  fs::remove_all(root);
}

}  // namespace
}  // namespace faltrix

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/run_cli.h"
#include "support/stl_files.h"

namespace faltrix::test {
namespace {

TEST(StatsCommand, PrintsTheDialogFieldsAndTheMessageLine) {
  TempDir dir;
  const std::string path = dir.file("cube.stl");
  writeBinaryStl(path, "cube", cubeFacets(20));
  const CliRun run = runCli({"stats", path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Länge in X : 20\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Dreiecke :  12\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Toleranz identische Punkte :  0.0\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Binäre Datei in "), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(StatsCommand, JsonHasExactlyTheAgreedKeys) {
  TempDir dir;
  const std::string path = dir.file("cube.stl");
  writeAsciiStl(path, "cube", cubeFacets(2));
  const CliRun run = runCli({"stats", path, "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "file", "format", "title", "triangles", "points", "degenerate_removed",
                      "duplicates", "duplicates_removed", "isolated", "boundary_segments",
                      "reversed_normals", "missing_normals", "meshes", "tolerance", "bounds_min",
                      "bounds_max", "extent", "seconds"}));
  EXPECT_EQ(json["format"], "ascii");
  EXPECT_EQ(json["title"], "cube");
  EXPECT_EQ(json["triangles"], 12);
  EXPECT_EQ(json["points"], 8);
  EXPECT_EQ(json["meshes"], 1);
  EXPECT_EQ(json["extent"], nlohmann::json::array({2.0, 2.0, 2.0}));
}

TEST(StatsCommand, ExitStatusTellsWhatWentWrong) {
  TempDir dir;
  const std::string notStl = dir.file("notes.stl");
  writeTextFile(notStl, "hello\n");
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* inStderr;
  };
  const Case cases[] = {
      {"refused file", {"stats", notStl}, 1, "Datei enthält keine geeigneten Daten"},
      {"missing file", {"stats", dir.file("gone.stl")}, 1, "gone.stl"},
      {"no file given", {"stats"}, 2, ""},
      {"unknown option", {"stats", notStl, "--frobnicate"}, 2, ""},
      {"no subcommand", {}, 2, ""},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.inStderr), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

}  // namespace
}  // namespace faltrix::test

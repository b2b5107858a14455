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
  EXPECT_NE(run.out.find("Toleranz identische Punktte :  0.0\n"), std::string::npos) << run.out;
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
  EXPECT_EQ(keys, (std::vector<std::string>{"file",
                                            "format",
                                            "title",
                                            "triangles",
                                            "points",
                                            "degenerate_removed",
                                            "duplicates",
                                            "duplicates_removed",
                                            "isolated",
                                            "boundary_segments",
                                            "holes_filled",
                                            "holes_left_open",
                                            "triangles_removed",
                                            "reversed_normals",
                                            "missing_normals",
                                            "meshes",
                                            "tolerance",
                                            "bounds_min",
                                            "bounds_max",
                                            "extent",
                                            "seconds"}));
  EXPECT_EQ(json["format"], "ascii");
  EXPECT_EQ(json["title"], "cube");
  EXPECT_EQ(json["triangles"], 12);
  EXPECT_EQ(json["points"], 8);
  EXPECT_EQ(json["meshes"], 1);
  EXPECT_EQ(json["extent"], nlohmann::json::array({2.0, 2.0, 2.0}));
}

TEST(StatsCommand, ReportsTheRepair) {
  TempDir dir;
  // The cube of size 2 without its bottom, and an isolated triangle beside it.
  std::vector<Facet> facets = cubeFacets(2);
  facets.erase(facets.begin(), facets.begin() + 2);
  facets.push_back({{0, 0, 1}, {Point3f{5, 0, 0}, Point3f{6, 0, 0}, Point3f{5, 1, 0}}});
  const std::string path = dir.file("open.stl");
  writeBinaryStl(path, "open", facets);
  struct Case {
    std::vector<std::string> options;
    int filled, leftOpen, removed, triangles, boundary;
    const char* inStderr;
  };
  const Case cases[] = {
      {{}, 0, 0, 0, 11, 7, ""},
      {{"--fill-holes"}, 1, 0, 0, 13, 3, "Reparieren: 1 Löcher geschlossen, 0 offen gelassen\n"},
      {{"--fill-holes=3"}, 0, 1, 0, 11, 7, "0 Löcher geschlossen, 1 offen gelassen"},
      {{"--remove-isolated"}, 0, 0, 1, 10, 4, "Reparieren: 1 Dreiecke entfernt\n"},
      {{"--remove-small-meshes", "2"}, 0, 0, 0, 11, 7, "0 Dreiecke entfernt"},
      {{"--fill-holes", "--remove-small-meshes", "50%", "--remove-isolated"},
       1,
       0,
       1,
       12,
       0,
       "1 Löcher geschlossen, 0 offen gelassen\n1 Dreiecke entfernt"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"stats", "--json"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(path);  // after the options: a flag does not take the file as its value
    const CliRun run = runCli(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["holes_filled"], c.filled) << run.out;
    EXPECT_EQ(json["holes_left_open"], c.leftOpen) << run.out;
    EXPECT_EQ(json["triangles_removed"], c.removed) << run.out;
    EXPECT_EQ(json["triangles"], c.triangles) << run.out;
    EXPECT_EQ(json["boundary_segments"], c.boundary) << run.out;
    EXPECT_NE(run.err.find(c.inStderr), std::string::npos) << run.err;
  }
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
      {"refused file", {"stats", notStl}, 1, "Datei enthaelt keine geeigneten Daten"},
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

/*
 * Runs the stats command, and save, render and thumbnail for error handling, on generated STL
 * files. It checks the human text, the exact --json keys and values, the repair counters and the
 * exit status: 0 for success, 1 when a file cannot be read or memory runs out, 2 for usage errors,
 * and 3 when facets beyond the capacity are dropped. The memory test first bisects for the
 * smallest address-space limit at which stats succeeds. It then derives its limits from that
 * value, so they follow the binary's own footprint.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "cli/run_cli.h"
#include "support/stl_files.h"

namespace faltrix::test {
namespace {

TEST(StatsCommand, PrintsTheDialogFieldsAndTheMessageLine) {
  TempDir dir;
  const std::string path = dir.file("cube.stl");
  // A cube of size 20: area 6 × 400 = 2400, volume 8000, centroid at 10 on each axis.
  writeBinaryStl(path, "cube", cubeFacets(20));
  const CliRun run = runCli({"stats", path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Länge in X : 20\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Dreiecke :  12\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Toleranz identische Punkte :  0.0\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Binäre Datei in "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Oberfläche : 2400\nVolumen : 8000\nSchwerpunkt : X 10  Y 10  Z 10\n"
                         "Geschlossen : ja\n"),
            std::string::npos)
      << run.out;
  // A clean file produces nothing on stderr.
  EXPECT_EQ(run.err, "");
}

TEST(StatsCommand, JsonHasExactlyTheAgreedKeys) {
  TempDir dir;
  const std::string path = dir.file("cube.stl");
  writeAsciiStl(path, "cube", cubeFacets(2));
  const CliRun run = runCli({"stats", path, "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // ordered_json keeps the keys in output order, so the comparison checks their order as well as
  // their set.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"file",
                                            "format",
                                            "title",
                                            "triangles",
                                            "points",
                                            "degenerate_removed",
                                            "nonfinite_removed",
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
                                            "area",
                                            "volume",
                                            "centroid",
                                            "closed",
                                            "seconds",
                                            "truncated"}));
  EXPECT_EQ(json["format"], "ascii");
  EXPECT_EQ(json["title"], "cube");
  EXPECT_EQ(json["triangles"], 12);
  EXPECT_EQ(json["points"], 8);
  EXPECT_EQ(json["meshes"], 1);
  EXPECT_EQ(json["extent"], nlohmann::ordered_json::array({2.0, 2.0, 2.0}));
  EXPECT_EQ(json["truncated"], false);
  // The size-2 cube: area 6 × 4 = 24, volume 2³ = 8, centroid at 1.
  EXPECT_EQ(json["area"], 24.0);
  EXPECT_EQ(json["volume"], 8.0);
  EXPECT_EQ(json["centroid"], nlohmann::ordered_json::array({1.0, 1.0, 1.0}));
  EXPECT_EQ(json["closed"], true);
}

TEST(StatsCommand, CountsAndReportsFacetsWithNonFiniteCorners) {
  TempDir dir;
  const std::string path = dir.file("odd.stl");
  std::vector<Facet> facets = cubeFacets(2);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A NaN corner and a −inf corner: both facets are dropped, so the count stays 12 and the bounds
  // stay those of the cube. The warning still goes to stderr while the status stays 0.
  facets.push_back({{0, 0, 1}, {Point3f{nan, 0, 0}, Point3f{1, 0, 0}, Point3f{0, 1, 0}}});
  facets.push_back({{0, 0, 1}, {Point3f{0, 0, 0}, Point3f{1, 0, 0}, Point3f{0, -inf, 0}}});
  writeAsciiStl(path, "odd", facets);
  const CliRun json = runCli({"stats", path, "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed["nonfinite_removed"], 2);
  EXPECT_EQ(parsed["triangles"], 12);
  EXPECT_EQ(parsed["bounds_max"], nlohmann::json::array({2.0, 2.0, 2.0}));
  EXPECT_EQ(json.err,
            "Fehler beim Lesen der Datei: 2 Dreiecke mit ungültigen Koordinaten entfernt\n");
  const CliRun text = runCli({"stats", path});
  EXPECT_NE(text.out.find("Dreiecke mit ungültigen Koordinaten (entfernt) :  2\n"),
            std::string::npos)
      << text.out;
}

TEST(StatsCommand, OpenModelHasNoVolume) {
  TempDir dir;
  const std::string path = dir.file("open.stl");
  std::vector<Facet> facets = cubeFacets(2);
  // Dropping the last facet leaves 11 triangles and area 24 − 2 = 22; an open model gets a null
  // volume.
  facets.pop_back();
  writeBinaryStl(path, "open", facets);
  const CliRun json = runCli({"stats", path, "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json parsed = nlohmann::json::parse(json.out);
  EXPECT_TRUE(parsed["volume"].is_null());
  EXPECT_EQ(parsed["closed"], false);
  EXPECT_EQ(parsed["area"], 22.0);
  const CliRun text = runCli({"stats", path});
  EXPECT_NE(text.out.find("Oberfläche : 22\nVolumen : – (offen: Randsegmente)\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("Geschlossen : nein\n"), std::string::npos) << text.out;
}

TEST(StatsCommand, ReportsTheRepair) {
  TempDir dir;
  // The cube of size 2 without its bottom, and an isolated triangle beside it.
  std::vector<Facet> facets = cubeFacets(2);
  // 10 cube facets plus one isolated triangle make 11. With no options the boundary is 7: the
  // square hole's 4 segments plus the triangle's 3.
  facets.erase(facets.begin(), facets.begin() + 2);
  facets.push_back({{0, 0, 1}, {Point3f{5, 0, 0}, Point3f{6, 0, 0}, Point3f{5, 1, 0}}});
  const std::string path = dir.file("open.stl");
  writeBinaryStl(path, "open", facets);
  struct Case {
    std::vector<std::string> options;
    int filled, leftOpen, removed, triangles, boundary;
    const char* inStderr;
  };
  // Filling adds 2 triangles (13, boundary 3). A fill value of 3 leaves the four-segment hole
  // open. Removing the isolated triangle leaves 10 and boundary 4. A small-mesh value of 2 removes
  // nothing here. All three together give 13 − 1 = 12 and boundary 0.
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
  const std::string fifo = dir.file("pipe.stl");
  // A FIFO that must be refused as a model; if the CLI waited for a writer, the alarm would end
  // the run with status -1.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* inStderr;
  };
  // Status 1 for files that cannot be read, 2 for usage errors; an empty expected text matches any
  // stderr.
  const Case cases[] = {
      {"refused file", {"stats", notStl}, 1, "Datei enthält keine geeigneten Daten"},
      {"missing file", {"stats", dir.file("gone.stl")}, 1, "gone.stl"},
      {"FIFO", {"stats", fifo}, 1, "Die Datei kann nicht geöffnet werden:"},
      {"device", {"save", "/dev/zero", dir.file("out.stl")}, 1, "nicht geöffnet werden"},
      {"save of a missing file",
       {"save", dir.file("gone.stl"), dir.file("out.stl")},
       1,
       "Die Datei kann nicht geöffnet werden"},
      {"render of a missing file",
       {"render", dir.file("gone.stl"), dir.file("out.png")},
       1,
       "Die Datei kann nicht geöffnet werden"},
      {"thumbnail of a missing file",
       {"thumbnail", dir.file("gone.stl"), dir.file("out.png")},
       1,
       "Die Datei kann nicht geöffnet werden"},
      {"refused file saved", {"save", notStl, dir.file("out.stl")}, 1, "keine geeigneten Daten"},
      {"no file given", {"stats"}, 2, ""},
      {"unknown option", {"stats", notStl, "--frobnicate"}, 2, ""},
      {"no subcommand", {}, 2, ""},

  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.inStderr), std::string::npos) << c.name << ": " << run.err;
    // Every file that cannot be read is named.
    if (c.status == 1) {
      EXPECT_NE(run.err.find(c.arguments[1]), std::string::npos) << c.name << ": " << run.err;
    }
    // No failure prints anything to stdout.
    EXPECT_EQ(run.out, "") << c.name;
  }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // the sanitizers' shadow memory needs more than any limit
#else
constexpr bool kSanitized = false;
#endif

// The smallest address space, to 16 MiB, in which `arguments` end with status 0; 0 when not even
// 4 GiB will do.
unsigned long smallestAddressSpace(const std::vector<std::string>& arguments) {
  // The lower bound of 256 MiB is assumed to fail and is never run; only 4 GiB is checked first,
  // and 0 means even that did not work.
  constexpr unsigned long kStep = 16ul << 20;
  unsigned long failing = 256ul << 20, working = 4096ul << 20;
  if (runCli(arguments, {.addressSpace = working}).status != 0) return 0;
  // Halves the gap while it exceeds 16 MiB: from 3840 MiB this takes 8 runs, ending within 15 MiB
  // of the true need.
  while (working - failing > kStep) {
    const unsigned long middle = (failing + working) / 2;
    (runCli(arguments, {.addressSpace = middle}).status == 0 ? working : failing) = middle;
  }
  return working;
}

// Memory that cannot be had is named as such, not blamed on the file, and crashes nothing: the
// store's own arrays (below what a small binary file needs), or the ASCII reader's corner table,
// which reserves room for every corner the store can take.
TEST(StatsCommand, LackOfMemoryIsReportedAsSuch) {
  if (kSanitized) GTEST_SKIP() << "no address-space limit under the sanitizers";
  TempDir dir;
  const std::string binary = dir.file("binary.stl"), ascii = dir.file("ascii.stl");
  writeBinaryStl(binary, "cube", cubeFacets(2));
  writeAsciiStl(ascii, "cube", cubeFacets(2));
  // Half the binary file's need must fail; the ASCII file must fail even 64 MiB above it, because
  // of the reader's up-front reservation.
  const unsigned long enough = smallestAddressSpace({"stats", binary});
  ASSERT_GT(enough, 0u);
  const struct {
    std::string path;
    unsigned long addressSpace;
  } cases[] = {{binary, enough / 2}, {ascii, enough + (64ul << 20)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const CliRun run = runCli({"stats", c.path}, {.addressSpace = c.addressSpace});
    EXPECT_EQ(run.status, 1) << run.err;
    // The whole stderr is compared: the message, then the path on its own line.
    EXPECT_EQ(run.err,
              "Fehler beim Lesen der Datei: Nicht genügend Arbeitsspeicher, um die Datei zu "
              "lesen:\n" +
                  c.path + "\n");
  }
}

// Ten million and one facets, a cube and then zeros: the file is sparse, so it costs no disk. The
// lost facet gives exit status 3, as convert's losses do, with the output all the same.
TEST(StatsCommand, FacetsBeyondTheCapacityAreReported) {
  TempDir dir;
  const std::string path = dir.file("huge.stl");
  // The header announces MaxTriangles + 1 facets while only the cube is written; resize_file pads
  // with zeros to 84 + 50 × 10000001 = 500000134 bytes.
  writeBinaryStl(path, "huge", cubeFacets(2), MaxTriangles + 1);
  std::filesystem::resize_file(path, 84 + 50ull * (MaxTriangles + 1));
  const CliRun run = runCli({"stats", path, "--json"});
  // Status 3 still comes with complete JSON, which marks the result as truncated.
  ASSERT_EQ(run.status, 3) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["truncated"], true);
  EXPECT_EQ(run.err,
            "Fehler beim Lesen der Datei: Die Datei enthält mehr als 10000000 Dreiecke; "
            "nur die ersten 10000000 wurden gelesen:\n" +
                path + "\n");

  const std::string saved = dir.file("saved.stl");
  // save also returns 3 yet writes its file; only the cube's 12 facets come out, 84 + 12 × 50
  // bytes.
  const CliRun save = runCli({"save", path, saved});
  EXPECT_EQ(save.status, 3) << save.err;
  EXPECT_NE(save.err.find("mehr als 10000000 Dreiecke"), std::string::npos) << save.err;
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(std::filesystem::file_size(saved), 84u + 12u * 50u);
}

}  // namespace
}  // namespace faltrix::test

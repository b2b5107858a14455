/*
 * Drives the CLI's save and stats subcommands through runCli on small cube models, then checks the
 * files written, the exit status and the text on stderr. Each TEST_F gets a fresh SaveCommand
 * fixture whose constructor writes the same cube of size 2 twice, once as ASCII and once as binary
 * STL. statsJson is the shared probe: it runs a command that must succeed and parses its --json
 * output. When the run fails it returns an empty JSON value, so the later checks report mismatches
 * instead of the parse throwing on empty output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "cli/run_cli.h"
#include "support/stl_files.h"

namespace faltrix::test {
namespace {

// Reads in binary mode so the CRLF line ends of ASCII output reach the comparisons unchanged.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::json statsJson(const std::vector<std::string>& arguments) {
  const CliRun run = runCli(arguments);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros may only be used in functions
  // returning void.
  EXPECT_EQ(run.status, 0) << run.err;
  return run.status == 0 ? nlohmann::json::parse(run.out) : nlohmann::json();
}

class SaveCommand : public ::testing::Test {
 protected:
  SaveCommand() {
    writeAsciiStl(ascii, "cube part", cubeFacets(2));
    writeBinaryStl(binary, "cube part", cubeFacets(2));
  }
  // Declared before the paths: members are built in declaration order, and the path initialisers
  // call dir.file.
  TempDir dir;
  const std::string ascii = dir.file("ascii.stl");
  const std::string binary = dir.file("binary.stl");
  const std::string out = dir.file("out.stl");
};

TEST_F(SaveCommand, WritesTheFormatTheFlagOrTheInputSays) {
  struct Case {
    std::string input;
    std::vector<std::string> flags;
    bool asciiOut;
  };
  // Without a flag the output keeps the input's format; --binary or --ascii overrides it in either
  // direction.
  for (const Case& c : {Case{ascii, {}, true}, Case{binary, {}, false},
                        Case{ascii, {"--binary"}, false}, Case{binary, {"--ascii"}, true}}) {
    std::vector<std::string> arguments{"save", c.input, out};
    arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
    const CliRun run = runCli(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string written = readFile(out);
    if (c.asciiOut) {
      // The ASCII writer keeps the title and ends lines with CRLF; 17 is the length of "solid cube
      // part\r\n", and 15 that of the closing line.
      EXPECT_EQ(written.substr(0, 17), "solid cube part\r\n");
      EXPECT_EQ(written.substr(written.size() - 15), "endsolid part\r\n");
    } else {
      // Binary STL is an 84-byte header and count followed by 50 bytes per facet: 84 + 12 × 50 =
      // 684 for the cube.
      EXPECT_EQ(written.size(), 84u + 12u * 50u);
    }
    // The save reports its triangle count on stderr, and reading the saved file back must give the
    // same 12.
    EXPECT_NE(run.err.find("12 Dreiecke im "), std::string::npos) << run.err;
    EXPECT_EQ(statsJson({"stats", out, "--json"})["triangles"], 12);
  }
}

TEST_F(SaveCommand, TransformationsApplyInTheOrderGiven) {
  const nlohmann::json moveThenScale =
      statsJson({"stats", ascii, "--json", "--move", "1,0,0", "--scale", "3,1,1"});
  const nlohmann::json scaleThenMove =
      statsJson({"stats", ascii, "--json", "--scale", "3,1,1", "--move", "1,0,0"});
  const nlohmann::json repeated = statsJson(
      {"stats", ascii, "--json", "--move", "1,0,0", "--scale", "3,1,1", "--move", "1,0,0"});
  // With the cube's minimum x at 0: move then scale gives (0 + 1) × 3 = 3, scale then move gives 0
  // × 3 + 1 = 1, and move, scale, move gives (0 + 1) × 3 + 1 = 4.
  EXPECT_EQ(moveThenScale["bounds_min"][0], 3.0);
  EXPECT_EQ(scaleThenMove["bounds_min"][0], 1.0);
  EXPECT_EQ(repeated["bounds_min"][0], 4.0);
  // One factor scales all three axes.
  EXPECT_EQ(statsJson({"stats", ascii, "--json", "--scale", "2.5"})["extent"],
            statsJson({"stats", ascii, "--json", "--scale", "2.5,2.5,2.5"})["extent"]);
  // A single factor of 2 turns the size-2 cube into extent 4 on every axis.
  EXPECT_EQ(statsJson({"stats", ascii, "--json", "--scale", "2"})["extent"],
            nlohmann::json::array({4.0, 4.0, 4.0}));

  // Dimensions resize the box to 4,2,1; a 90° turn about Z swaps x and y to 2,4,1; the mirror
  // keeps the extent; centre places the box around the origin, so the minimum is minus half the
  // extent.
  const nlohmann::json turned =
      statsJson({"stats", ascii, "--json", "--dimensions", "4,2,1", "--rotate", "z,90", "--mirror",
                 "YZ", "--place", "centre"});
  EXPECT_EQ(turned["extent"], nlohmann::json::array({2.0, 4.0, 1.0}));
  EXPECT_EQ(turned["bounds_min"], nlohmann::json::array({-1.0, -2.0, -0.5}));
  EXPECT_EQ(turned["meshes"], 1);
  // Mirroring flips winding, yet no reversed normals are counted, so the mirrored mesh must stay
  // consistently oriented.
  EXPECT_EQ(turned["reversed_normals"], 0);

  // After the turn about X, corner placement must move the box's minimum to the origin.
  ASSERT_EQ(runCli({"save", ascii, out, "--rotate", "X,90", "--place", "corner"}).status, 0);
  EXPECT_EQ(statsJson({"stats", out, "--json"})["bounds_min"],
            nlohmann::json::array({0.0, 0.0, 0.0}));
}

TEST_F(SaveCommand, TopologyAndNormalOptions) {
  std::vector<Facet> facets = cubeFacets(2);
  // Appending a copy of the first facet gives 13 facets; removing duplicates brings this back to
  // 12 and counts one.
  facets.push_back(facets[0]);
  const std::string twice = dir.file("twice.stl");
  writeBinaryStl(twice, "twice", facets);
  const nlohmann::json removed = statsJson({"stats", twice, "--json", "--remove-duplicates"});
  EXPECT_EQ(removed["triangles"], 12);
  EXPECT_EQ(removed["duplicates_removed"], 1);
  // A weld tolerance of 1.5 on a cube with edge 2 must merge some of its 8 corners; only "fewer
  // than 8" is checked.
  const nlohmann::json welded = statsJson({"stats", ascii, "--json", "--tolerance", "1.5"});
  EXPECT_EQ(welded["tolerance"], 1.5);
  EXPECT_LT(welded["points"], 8);

  ASSERT_EQ(runCli({"save", ascii, out, "--reverse-normals", "--ascii"}).status, 0);
  EXPECT_EQ(statsJson({"stats", out, "--json"})["meshes"], 1);
  // Reads and writes the same path, so the output must be produced from the loaded model and not
  // stream from the input file.
  ASSERT_EQ(runCli({"save", out, out, "--recompute-normals", "--ascii"}).status, 0);
}

TEST_F(SaveCommand, RepairClosesHolesAndLeavesClosedModelsAsTheyAre) {
  const std::string plain = dir.file("plain.stl");
  // A plain save serves as the reference; on a closed cube the repair options must change nothing,
  // byte for byte.
  ASSERT_EQ(runCli({"save", binary, plain}).status, 0);
  ASSERT_EQ(runCli({"save", binary, out, "--fill-holes", "--remove-isolated",
                    "--remove-small-meshes", "5"})
                .status,
            0);
  EXPECT_EQ(readFile(out), readFile(plain));

  std::vector<Facet> facets = cubeFacets(2);
  // Dropping two facets opens one hole; filling it must restore 12 triangles with no boundary, and
  // the scale of 2 gives extent 4.
  facets.erase(facets.begin() + 4, facets.begin() + 6);
  const std::string open = dir.file("open.stl");
  writeBinaryStl(open, "open", facets);
  ASSERT_EQ(runCli({"save", open, out, "--fill-holes", "--scale", "2,2,2"}).status, 0);
  const nlohmann::json repaired = statsJson({"stats", out, "--json"});
  EXPECT_EQ(repaired["triangles"], 12);
  EXPECT_EQ(repaired["boundary_segments"], 0);
  EXPECT_EQ(repaired["reversed_normals"], 0);
  EXPECT_EQ(repaired["extent"], nlohmann::json::array({4.0, 4.0, 4.0}));
}

TEST_F(SaveCommand, BadValuesAreUsageErrors) {
  struct Case {
    std::vector<std::string> options;
    const char* inStderr;
  };
  // Each bad value must give status 2 and a stderr text containing the expected syntax or the
  // reason.
  const Case cases[] = {
      {{"--scale", "1,2"}, "FX,FY,FZ"},
      {{"--scale", "0,1,1"}, "FX,FY,FZ"},
      {{"--scale", "0"}, "F|FX,FY,FZ"},
      {{"--scale", "2x"}, "F|FX,FY,FZ"},
      {{"--scale", "-1,1,1"}, "FX,FY,FZ"},
      {{"--dimensions", "1,x,1"}, "X,Y,Z"},
      {{"--move", "1,2,inf"}, "DX,DY,DZ"},
      {{"--rotate", "W,3"}, "X|Y|Z,DEGREES"},
      {{"--rotate", "Z"}, "X|Y|Z,DEGREES"},
      {{"--mirror", "AB"}, "XY|XZ|YZ"},
      {{"--place", "middle"}, "corner|zaxis|centre"},
      {{"--tolerance", "-1"}, "at least 0"},
      {{"--ascii", "--binary"}, "excludes"},
      {{"--fill-holes=2"}, "--fill-holes"},
      {{"--fill-holes=many"}, "--fill-holes"},
      {{"--fill-holes="}, "--fill-holes= has no value"},
      {{"--tolerance="}, "--tolerance= has no value"},
      {{"--remove-small-meshes", "0"}, "share"},
      {{"--remove-small-meshes", "101%"}, "share"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"save", ascii, out};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.status, 2) << c.options[0] << ": " << run.err;
    EXPECT_NE(run.err.find(c.inStderr), std::string::npos) << c.options[0] << ": " << run.err;
    // Usage errors come before any writing, so no output file may appear.
    EXPECT_FALSE(std::filesystem::exists(out)) << c.options[0];
  }
  // stats parses the same transformation options and rejects a bad value the same way.
  EXPECT_EQ(runCli({"stats", ascii, "--mirror", "XX"}).status, 2);
}

TEST_F(SaveCommand, TransformationsBeyondTheFloatRangeAreRefused) {
  // From −3e38 to 3e38 in x: placing its corner at the origin would take it to 6e38.
  const std::string wide = dir.file("wide.stl");
  // A single triangle whose x range spans −3e38 to 3e38, close to the float limit.
  writeBinaryStl(wide, "wide",
                 {{{0, 0, 1}, {Point3f{-3e38f, 0, 0}, Point3f{3e38f, 0, 0}, Point3f{0, 1, 0}}}});
  // The cube of size 2: 2e38 takes its far corner to 4e38, beyond the largest float.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {binary, {"--scale", "1,2e38,1"}},
      {binary, {"--dimensions", "1,1,3.4e38", "--scale", "1,1,1.5"}},
      {wide, {"--move", "1e38,0,0"}},
      {binary, {"--scale", "1.5e38,1.5e38,1", "--rotate", "Z,45"}},
      {wide, {"--place", "corner"}},
  };
  // The cases: y reaching 2 × 2e38 = 4e38; z at 3.4e38 times 1.5 = 5.1e38; 3e38 + 1e38 = 4e38; a
  // 3e38 square whose diagonal reaches about 4.24e38 after turning by 45°; and the corner
  // placement. Each must fail with status 1 and the exact message, and leave no file behind.
  for (const auto& [input, options] : cases) {
    std::vector<std::string> arguments{"save", input, out};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.status, 1) << options[0] << ": " << run.err;
    EXPECT_NE(
        run.err.find("Transformation nicht möglich: Die Transformation ergäbe Koordinaten "
                     "außerhalb des float-Bereichs (±3.4e38); das Modell bleibt unverändert."),
        std::string::npos)
        << options[0] << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << options[0];
  }
  // stats refuses too: z reaches 2 × 2e38 = 4e38.
  EXPECT_EQ(runCli({"stats", binary, "--scale", "1e38,1e38,2e38"}).status, 1);
  // Up to the largest float is fine.
  const CliRun largest = runCli({"save", binary, out, "--scale", "1.7e38,1,1"});
  EXPECT_EQ(largest.status, 0) << largest.err;
  EXPECT_EQ(statsJson({"stats", out, "--json"})["triangles"], 12);
}

TEST_F(SaveCommand, FailedSaveKeepsTheOldFile) {
  // "plain" is a regular file, so "plain/out.stl" cannot be created; the save must fail and leave
  // that file untouched.
  writeTextFile(dir.file("plain"), "not a folder");
  const CliRun run = runCli({"save", ascii, dir.file("plain") + "/out.stl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Fehler beim Schreiben der Datei"), std::string::npos) << run.err;
  EXPECT_EQ(readFile(dir.file("plain")), "not a folder");
  // A missing input is a read error, status 1, not a usage error.
  EXPECT_EQ(runCli({"save", dir.file("missing.stl"), out}).status, 1);
}

// Under a file-size limit the kernel signals the process; the save reports the write error
// instead of dying, and leaves neither a cut file nor its temporary file behind.
TEST_F(SaveCommand, FileSizeLimitIsAWriteError) {
  // Existing content that must survive; the ASCII text of 12 facets exceeds the 1000-byte limit.
  writeTextFile(out, "old content");
  const CliRun run = runCli({"save", binary, out, "--ascii"}, {.fileSize = 1000});
  EXPECT_EQ(run.status, 1) << run.err;
  // "File too large" is the text for EFBIG, which a write returns past the limit once the limit
  // signal does not end the process.
  EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
  EXPECT_EQ(readFile(out), "old content");
  // Only the fixture's files and the old output are left, so the temporary file was removed.
  EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"ascii.stl", "binary.stl", "out.stl"}));
}

}  // namespace
}  // namespace faltrix::test

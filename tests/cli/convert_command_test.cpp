/*
 * Runs the convert command through runCli and checks its exit status, which files it leaves, and
 * what goes to stdout and stderr. The cases show four statuses. Status 0 is a clean conversion,
 * and 1 means nothing usable was read or the input is missing. Status 2 is a bad argument such as
 * an unknown extension or format, or a negative tolerance. Status 3 means a file was written from
 * damaged data. Each case works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/run_cli.h"
#include "support/stl_files.h"

namespace faltrix::test {
namespace {

// An OFF header for 3 vertices, 1 face and 0 edges, followed by the three vertices and the single
// face.
const std::string kTriangleOff = "OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";

TEST(ConvertCommand, ExitStatusTellsWhatWasWritten) {
  const struct {
    const char* name;
    const char* input;  // written unless empty
    std::string content;
    std::vector<std::string> extra;
    int status;
    bool outputExists;
    bool closingLine;  // "Datei erzeugt: ..." on stdout
  } cases[] = {
      {"clean conversion", "in.off", kTriangleOff, {}, 0, true, true},
      {"extension in capitals", "IN.OFF", kTriangleOff, {"--tolerance", "0.1"}, 0, true, true},
      {"OBJ", "in.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", {}, 0, true, true},
      {"OBJ face at index 0",
       "in.obj",
       "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 0 1 2\n",
       {},
       3,
       true,
       true},
      {"OBJ face beyond the vertices",
       "in.obj",
       "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 2 3 4\n",
       {},
       3,
       true,
       true},
      {"damaged face", "in.off", "OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2 9\n", {}, 3, true, true},
      {"faces missing", "in.off", "OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n", {}, 3, true, true},
      {"header error", "in.off", "COFF 3 1 0\n", {}, 1, false, false},
      {"PLY header error", "in.ply", "ply\nformat text 1.0\n", {}, 1, false, false},
      {"PLY face error",
       "in.ply",
       "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
       "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0\n1 0\n0 1\n"
       "3 0 1 5\n",
       {},
       3,
       true,
       false},
      {"Open Inventor", "in.iv", "#Inventor V2.1 ascii\nCube { }\n", {}, 0, true, true},
      {"VRML 97", "in.wrl", "#VRML V2.0 utf8\nShape { geometry Box { } }\n", {}, 0, true, true},
      {"scene structure fault", "in.wrl", "#VRML V2.0 utf8\nSwitch { }\n", {}, 3, true, true},
      {"scene header error", "in.iv", "#Inventor V2.1 binary\n", {}, 1, false, false},
      {"input missing", "", "", {}, 1, false, false},
      {"unknown extension", "in.xyz", kTriangleOff, {}, 2, false, false},
      {"format given", "in.xyz", kTriangleOff, {"--format", "off"}, 0, true, true},
      {"format unknown", "in.off", kTriangleOff, {"--format", "stl"}, 2, false, false},
      {"VRML named .vrml",
       "in.vrml",
       "#VRML V2.0 utf8\nShape { geometry Box { } }\n",
       {},
       0,
       true,
       true},
      {"text named .obj", "in.obj", "no geometry here\n", {}, 3, true, true},
      {"negative tolerance", "in.off", kTriangleOff, {"--tolerance", "-1"}, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // An empty input name puts missing.off into the path but never writes that file, which gives
    // the input-missing case.
    const std::string input = dir.file(*c.input ? c.input : "missing.off");
    if (*c.input) writeTextFile(input, c.content);
    const std::string output = dir.file("out.stl");
    std::vector<std::string> arguments = {"convert", input, output};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(std::filesystem::exists(output), c.outputExists);
    // A message on stderr goes only with a nonzero status, and a clean run writes nothing there.
    EXPECT_EQ(run.err.empty(), c.status == 0) << run.err;
    // Kept apart from outputExists because the PLY face error writes a file with status 3 but
    // prints no closing line.
    EXPECT_EQ(run.out.starts_with("Datei erzeugt: "), c.closingLine);
  }
}

TEST(ConvertCommand, FailureKeepsAnExistingOutputAndLeavesNoTemporaryFile) {
  const struct {
    const char* name;
    const char* input;
    std::string content;
    int status;
    bool saysKept;  // the conversion ran, and a message says that the old file stays
  } cases[] = {
      {"PLY header error", "in.ply", "ply\nformat text 1.0\n", 1, false},
      {"scene header error", "in.iv", "#Inventor V2.1 binary\n", 1, false},
      {"negative copy count ends pass 1 in a group", "in.iv",
       "#Inventor V2.1 ascii\nSeparator { Array { numElements1 -2147483648 Cube { } } }\n", 1,
       true},
      {"refused VRML node, no facet", "in.wrl", "#VRML V2.0 utf8\nSwitch { }\n", 1, true},
      {"OFF cut off in its third face", "in.off",
       "OFF 4 4 0\n0 0 0\n1 0 0\n1 1 0\n0 1 1\n3 0 1 2\n3 0 2 3\n3 0 1\n", 1, true},
      {"PLY face list broken off", "in.ply",
       "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
       "element face 2\nproperty list uchar int vertex_indices\nend_header\n0 0\n1 0\n0 1\n"
       "3 0 1 2\n3 0 1 5\n",
       1, true},
      {"OBJ without a face", "in.obj", "v 0 0 0\nv 1 0 0\n", 1, true},
      {"clean conversion replaces it", "in.off", kTriangleOff, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeTextFile(dir.file(c.input), c.content);
    const std::string output = dir.file("out.stl");
    // Each case starts with an output that holds "old", so a kept file can be told from a replaced
    // one.
    writeTextFile(output, "old");
    const CliRun run = runCli({"convert", dir.file(c.input), output});
    EXPECT_EQ(run.status, c.status) << run.err;
    std::ifstream kept(output, std::ios::binary);
    const std::string content(std::istreambuf_iterator<char>(kept), {});
    // The old content survives exactly in the status 1 cases. The one status 0 case here replaces
    // it.
    EXPECT_EQ(content == "old", c.status == 1);
    EXPECT_EQ(run.err.find("die vorhandene Datei wurde nicht ersetzt") != std::string::npos,
              c.saysKept)
        << run.err;
    int files = 0;
    // dir.file("") names the folder itself, so the loop counts every entry in it.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.file("")))
      ++files;
    EXPECT_EQ(files, 2);  // the input and the output, no temporary file
  }
}

TEST(ConvertCommand, RefusesToOverwriteTheInput) {
  TempDir dir;
  const std::string input = dir.file("in.off");
  writeTextFile(input, kTriangleOff);
  // The output names the input with a different spelling, through ./, and is still refused with
  // status 2 while the input keeps its content.
  const CliRun run = runCli({"convert", input, dir.file("./in.off")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("would overwrite the input"), std::string::npos) << run.err;
  std::ifstream kept(input);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), kTriangleOff);
}

// No format limits the length of a path: an input deep in folders is converted as any other.
TEST(ConvertCommand, TakesLongInputPaths) {
  TempDir dir;
  std::string folder = dir.file("");
  // Each pass adds a folder of 60 characters plus a slash, 61 in all, until the path is longer
  // than 300 characters.
  while (folder.size() <= 300) {
    folder += std::string(60, 'f') + "/";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
  }
  const std::string input = folder + "in.off";
  writeTextFile(input, kTriangleOff);
  const std::string output = dir.file("out.stl");
  const CliRun run = runCli({"convert", input, output});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Datei erzeugt: 1 Dreiecksfacetten geschrieben in Datei:\n" + output + "\n");
}

TEST(ConvertCommand, PrintsTheClosingLineOnStdoutAndMessagesOnStderr) {
  TempDir dir;
  const std::string input = dir.file("in.off");
  writeTextFile(input, kTriangleOff + "3 0 1 2 255 0 0\n");
  const std::string output = dir.file("out.stl");
  const CliRun run = runCli({"convert", input, output});
  EXPECT_EQ(run.status, 0) << run.err;  // the face count is reached before the damaged face
  EXPECT_EQ(run.out, "Datei erzeugt: 1 Dreiecksfacetten geschrieben in Datei:\n" + output + "\n");

  writeTextFile(input, "OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2 9\n");
  const CliRun damaged = runCli({"convert", input, output});
  EXPECT_EQ(damaged.status, 3);
  // The warning names the input by its file name alone, while the closing line on stdout gives the
  // output's full path. A status 3 run still prints that closing line.
  EXPECT_EQ(damaged.err,
            "Fehlerhafte Konvertierung: Warnung: Strukturfehler (Facettendaten) in Datei:\nin.off."
            "\nKonvertierte Datei möglicherweise unbrauchbar!\n");
  EXPECT_EQ(damaged.out,
            "Datei erzeugt: 1 Dreiecksfacetten geschrieben in Datei:\n" + output + "\n");
}

TEST(ConvertCommand, ToleranceReachesTheSceneReaders) {
  TempDir dir;
  const std::string input = dir.file("in.iv");
  writeTextFile(input, "#Inventor V2.1 ascii\nSphere { radius 10 }\n");
  const std::string output = dir.file("out.stl");
  // Without --tolerance the sphere gives 1088 facets and with a tolerance of 1 it gives 224, so
  // the option reaches the Open Inventor reader and changes its facet count.
  const CliRun fine = runCli({"convert", input, output});
  EXPECT_EQ(fine.out,
            "Datei erzeugt: 1088 Dreiecksfacetten geschrieben in Datei:\n" + output + "\n");
  const CliRun coarse = runCli({"convert", input, output, "--tolerance", "1"});
  EXPECT_EQ(coarse.out,
            "Datei erzeugt: 224 Dreiecksfacetten geschrieben in Datei:\n" + output + "\n");
}

}  // namespace
}  // namespace faltrix::test

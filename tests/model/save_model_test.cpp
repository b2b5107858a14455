/*
 * Tests saveModel, the save-format rule and the proposed save path, on models loaded through
 * loadModelFile. The SaveModel fixture keeps a heap store wired to a RecordingReporter, with
 * messages after saving turned off. loadBinary writes and loads an input file and then resets the
 * reporter, so each test sees only what its saves produce. save sets asciiFormat, saves to the
 * TempDir and reads back the bytes. The cases cover the binary layout, the ASCII number and line
 * format, round trips, messages, progress, failed writes that keep the old file, permissions,
 * owner and group, symbolic links, and the format and folder rules.
 */
#include "model/save_model.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "model/load_pipeline.h"
#include "model/statistics.h"
#include "support/recording_reporter.h"
#include "support/stl_files.h"

namespace faltrix {
namespace {

// Reads the whole file as bytes. A missing file gives an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Uses the displayed strings, so that two loads can be compared field by field.
std::vector<std::string> statisticsValues(const CFaltrixDoc& doc) {
  std::vector<std::string> values;
  for (const StatisticsField& field : statisticsFields(doc)) values.push_back(field.value);
  return values;
}

class SaveModel : public ::testing::Test {
 protected:
  SaveModel() {
    doc->reporter = &reporter;
    // 0 turns messages after a successful save off, so only error messages are recorded unless a
    // test turns them back on.
    doc->setMessageAfterSave(0);
  }

  // Loads `facets` written as binary STL with `title`.
  void loadBinary(const std::vector<test::Facet>& facets, const std::string& title = "model") {
    const std::string path = dir.file("input.stl");
    test::writeBinaryStl(path, title, facets);
    ASSERT_EQ(loadModelFile(*doc, path).status, LoadStatus::Loaded);
    // The recorder is replaced so that messages and progress from the load do not count.
    reporter = test::RecordingReporter();
  }

  void setTitle(const std::string& title) {
    // snprintf cuts a title that is too long to fit the buffer and always terminates it.
    std::snprintf(doc->modelTitle.data(), doc->modelTitle.size(), "%s", title.c_str());
  }

  std::string save(int32_t ascii, const std::string& name = "out.stl") {
    doc->asciiFormat = ascii;
    const std::string path = dir.file(name);
    // EXPECT rather than ASSERT, so a failed save still returns whatever the file holds for the
    // checks that follow.
    EXPECT_TRUE(saveModel(*doc, path));
    return readFile(path);
  }

  std::unique_ptr<CFaltrixDoc> doc = std::make_unique<CFaltrixDoc>();
  test::RecordingReporter reporter;
  test::TempDir dir;
};

TEST_F(SaveModel, BinaryHeaderIsTheTitlePaddedWithBlanksAndCutAt80) {
  loadBinary(test::cubeFacets());
  const std::string hundred(100, 'x');
  struct Case {
    std::string title, header;
  };
  for (const Case& c : {Case{"ten chars!", "ten chars!" + std::string(70, ' ')},
                        Case{hundred, hundred.substr(0, 80)}, Case{"", std::string(80, ' ')}}) {
    setTitle(c.title);
    const std::string bytes = save(0);
    // 80 header bytes and a 4-byte count, plus 50 bytes for each of the cube's 12 triangles: 684
    // bytes.
    ASSERT_EQ(bytes.size(), 84u + 50u * 12u);
    EXPECT_EQ(bytes.substr(0, 80), c.header);
    // The count 12 follows the header as a little-endian 32-bit value.
    EXPECT_EQ(bytes.substr(80, 4), std::string("\x0c\0\0\0", 4));
  }
}

TEST_F(SaveModel, BinaryOfThreeTrianglesIs234BytesWithZeroAttributes) {
  const auto cube = test::cubeFacets();
  loadBinary({cube.begin(), cube.begin() + 3});
  const std::string bytes = save(0);
  ASSERT_EQ(bytes.size(), 234u);
  // Each record holds 12 floats (48 bytes) followed by a 2-byte attribute, so the first attribute
  // starts at 84 + 48 = 132 and each further one 50 bytes later.
  for (int t = 0; t < 3; ++t) EXPECT_EQ(bytes.substr(132 + 50 * t, 2), std::string(2, '\0'));
}

TEST_F(SaveModel, AsciiFacetsUseScientificNumbersAndCrLf) {
  const Point3f a{1.5f, -2.0f, 0.0f}, b{1e-7f, 3.0f, 0.0f}, c{0.0f, 0.0f, 12345.678f};
  loadBinary({{{0, 0, 1}, {a, b, c}}});
  setTitle("one");
  // Numbers use six decimals with an exponent, so 12345.678 is rounded to 1.234568e+04.
  const std::string text = save(1);
  // Whatever corner comes first in the store, each vertex line is one of these.
  EXPECT_EQ(text.substr(0, 11), "solid one\r\n");
  // Vertex lines are indented by three blanks, outer loop and endloop by two, and endfacet by one.
  // Every line ends in CR LF.
  EXPECT_NE(text.find("\r\n   vertex 1.500000e+00 -2.000000e+00 0.000000e+00\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n   vertex 1.000000e-07 3.000000e+00 0.000000e+00\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n   vertex 0.000000e+00 0.000000e+00 1.234568e+04\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n  outer loop\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n  endloop\r\n endfacet\r\nendsolid\r\n"), std::string::npos);
}

TEST_F(SaveModel, AsciiFirstAndLastLineFollowTheTitle) {
  loadBinary(test::cubeFacets());
  struct Case {
    std::string title, first, last;
  };
  // The solid line is "solid " followed by the title unchanged. The endsolid line carries the
  // title's second blank-separated word if there is one: "one" for "part one", "two" for " \tpart
  // two three ".
  for (const Case& c :
       {Case{"part one", "solid part one\r\n", "endsolid one\r\n"},
        Case{"part", "solid part\r\n", "endsolid\r\n"}, Case{"", "solid \r\n", "endsolid\r\n"},
        Case{" \tpart  two three ", "solid  \tpart  two three \r\n", "endsolid two\r\n"}}) {
    setTitle(c.title);
    const std::string text = save(1);
    EXPECT_EQ(text.substr(0, c.first.size()), c.first) << c.title;
    EXPECT_EQ(text.substr(text.size() - c.last.size()), c.last) << c.title;
    // " endfacet\r\n" is 11 characters long, so the endsolid line must follow the last endfacet
    // directly.
    EXPECT_EQ(text.find(" endfacet\r\nendsolid"), text.size() - c.last.size() - 11) << c.title;
  }
}

TEST_F(SaveModel, RoundTripsKeepStatisticsAndBinaryBytes) {
  // The same round trip runs in both formats: the reload and a second save, made with every
  // triangle hidden, must give the same statistics, and in binary the same bytes.
  for (const int32_t ascii : {0, 1}) {
    // The input lacks normals; the first save writes the computed ones.
    loadBinary(test::torusFacets(12, 8), "torus ring");
    const std::string first = save(ascii, "first.stl");
    ASSERT_EQ(loadModelFile(*doc, dir.file("first.stl")).status, LoadStatus::Loaded);
    const std::vector<std::string> reloaded = statisticsValues(*doc);
    EXPECT_EQ(doc->asciiFormat, ascii);
    EXPECT_EQ(doc->title(), "torus ring");

    doc->hideAll();  // hidden triangles are written like visible ones
    const std::string second = save(ascii, "second.stl");
    ASSERT_EQ(loadModelFile(*doc, dir.file("second.stl")).status, LoadStatus::Loaded);
    EXPECT_EQ(statisticsValues(*doc), reloaded) << "ascii " << ascii;
    if (ascii == 0) {
      // Only the binary output is compared byte for byte.
      EXPECT_EQ(second, first);
    }
  }
}

TEST_F(SaveModel, MessageAfterSavingNamesCountFormatAndFullPath) {
  loadBinary(test::cubeFacets());
  doc->setMessageAfterSave(1);
  // The change flags are set so the test can check that a successful save clears them.
  doc->geometryRepaired = doc->normalsReversed = 1;
  save(1);
  save(0);
  // The message names the absolute, normalised path.
  const std::string path = std::filesystem::absolute(dir.file("out.stl")).lexically_normal();
  ASSERT_EQ(reporter.messages.size(), 2u);
  // 12 is the cube's triangle count. The ASCII message comes first because that save ran first.
  EXPECT_EQ(reporter.messages[0].text, "12 Dreiecke im ASCII-Format gespeichert in:\r\n" + path);
  EXPECT_EQ(reporter.messages[1].text, "12 Dreiecke im binären Format gespeichert in:\r\n" + path);
  EXPECT_EQ(reporter.messages[0].caption, "Datei gespeichert");
  EXPECT_EQ(reporter.messages[0].icon, MessageIcon::None);
  EXPECT_FALSE(doc->anyChangeFlag());
}

TEST_F(SaveModel, EmptyModelIsReportedAndWritesNothing) {
  // The flag must survive a save that is refused.
  doc->geometryRepaired = 1;
  EXPECT_FALSE(saveModel(*doc, dir.file("empty.stl")));
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_EQ(reporter.messages[0].text, "Keine Daten zum Schreiben vorhanden");
  EXPECT_EQ(reporter.messages[0].caption, "Fehler beim Schreiben der Datei   ");
  EXPECT_EQ(reporter.messages[0].icon, MessageIcon::Error);
  EXPECT_FALSE(std::filesystem::exists(dir.file("empty.stl")));
  EXPECT_EQ(doc->geometryRepaired, 1);
}

TEST_F(SaveModel, AsciiProgressAdvancesOnePercentFrom30000Triangles) {
  loadBinary(test::torusFacets(150, 100));  // 30,000 triangles
  save(1);
  EXPECT_EQ(reporter.opened, 1);
  EXPECT_EQ(reporter.closed, 1);
  EXPECT_EQ(reporter.progressTexts.back(), "ASCII Datei wird geschrieben ...");
  // One position per percent, from 0 to 99, which is one per 300 of the 30,000 triangles.
  ASSERT_EQ(reporter.positions.size(), 100u);
  EXPECT_EQ(reporter.positions.front(), 0);
  EXPECT_EQ(reporter.positions.back(), 99);

  reporter.opened = 0;
  save(0);  // the binary writer shows no progress
  EXPECT_EQ(reporter.opened, 0);
}

TEST_F(SaveModel, FailedWriteKeepsTheOldFileAndSaysWhy) {
  loadBinary(test::torusFacets(12, 8));
  const std::string target = dir.file("kept.stl");
  test::writeTextFile(target, "old content");
  const std::string notAFolder = dir.file("plain") + "/x.stl";
  test::writeTextFile(dir.file("plain"), "");

  // A file size limit stands in for a full disk; it holds for root as well. Its signal would kill
  // the process: the save must ignore it and report the write error.
  signal(SIGXFSZ, SIG_DFL);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // The ASCII text of the 192 torus triangles far exceeds 1000 bytes, so the write fails partway
  // through.
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  doc->asciiFormat = 1;
  const bool diskFull = saveModel(*doc, target);
  // The limit is restored before the second save, which fails for another reason: a regular file
  // used as a folder.
  setrlimit(RLIMIT_FSIZE, &saved);
  const bool noFolder = saveModel(*doc, notAFolder);

  EXPECT_FALSE(diskFull);
  EXPECT_FALSE(noFolder);
  EXPECT_EQ(readFile(target), "old content");
  ASSERT_EQ(reporter.messages.size(), 2u);
  EXPECT_EQ(reporter.messages[0].caption, "Fehler beim Schreiben der Datei   ");
  EXPECT_NE(reporter.messages[0].text.find(target), std::string::npos);
  EXPECT_NE(reporter.messages[0].text.find("File too large"), std::string::npos);
  EXPECT_NE(reporter.messages[1].text.find("Not a directory"), std::string::npos);
  // No temporary file is left behind.
  EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"input.stl", "kept.stl", "plain"}));
}

// Owner and group can be checked only where the test may give the file away (as root).
TEST_F(SaveModel, ExistingFileIsReplacedKeepingItsPermissionsOwnerAndGroup) {
  loadBinary(test::cubeFacets());
  const std::string target = dir.file("shared.stl");
  test::writeTextFile(target, "old");
  // The unusual mode 0640 lets the test tell kept permissions apart from those of a newly created
  // file.
  std::filesystem::permissions(target, std::filesystem::perms(0640));
  const bool root = geteuid() == 0;
  if (root) {
    // Only root may give the file to these ids, which differ from the test's own.
    ASSERT_EQ(chown(target.c_str(), 4321, 8765), 0);
  }
  EXPECT_TRUE(saveModel(*doc, target));
  EXPECT_EQ(readFile(target).size(), 84u + 50u * 12u);
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  // Run as an ordinary user, the file must still belong to the test's user and group.
  EXPECT_EQ(status.st_uid, root ? 4321u : geteuid());
  EXPECT_EQ(status.st_gid, root ? 8765u : getegid());
}

TEST_F(SaveModel, ReadOnlyTargetIsRefusedAsAnEditorWould) {
  loadBinary(test::cubeFacets());
  const std::string target = dir.file("locked.stl");
  test::writeTextFile(target, "old content");
  std::filesystem::permissions(target, std::filesystem::perms(0444));
  // The folder is writable, yet the read-only file is refused rather than replaced. No file is
  // left behind, as the listing below checks.
  EXPECT_FALSE(saveModel(*doc, target));
  EXPECT_EQ(readFile(target), "old content");
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_EQ(reporter.messages[0].text, "Die Datei konnte nicht geschrieben werden:\r\n" + target +
                                           "\r\nDie Datei ist schreibgeschützt.\r\n\r\n"
                                           "Eine vorhandene Datei bleibt unverändert.");
  EXPECT_EQ(reporter.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"input.stl", "locked.stl"}));
}

// Saving through a link writes the file it points to, also when that does not exist yet.
TEST_F(SaveModel, SymbolicLinksAreWrittenThroughEvenWhenDangling) {
  loadBinary(test::cubeFacets());
  std::filesystem::create_directory(dir.file("real"));
  struct Case {
    const char* name;
    std::string linkTarget;  // as stored in the link
    std::string written;
  };
  const Case cases[] = {
      {"existing file", dir.file("real/old.stl"), dir.file("real/old.stl")},
      {"dangling, absolute", dir.file("real/new.stl"), dir.file("real/new.stl")},
      {"dangling, relative", "real/other.stl", dir.file("real/other.stl")},
  };
  test::writeTextFile(dir.file("real/old.stl"), "old");
  for (const Case& c : cases) {
    const std::string link = dir.file("link.stl");
    // Each case starts from a new link.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(c.linkTarget, link);
    EXPECT_TRUE(saveModel(*doc, link)) << c.name;
    // The link must still be a link afterwards, so the save wrote through it instead of replacing
    // it.
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.name;
    EXPECT_EQ(readFile(c.written).size(), 84u + 50u * 12u) << c.name;
  }
}

// A binary header that begins with "solid" must not make the file look like ASCII: counts whose
// low byte is a tab, line feed or form feed passed the check of the header bytes.
TEST_F(SaveModel, BinaryModelTitledSolidReloadsWhole) {
  const std::vector<test::Facet> cube = test::cubeFacets();
  for (const std::size_t count : {9u, 10u, 12u}) {
    loadBinary({cube.begin(), cube.begin() + count}, "solid cube");
    save(0, "solid.stl");
    ASSERT_EQ(loadModelFile(*doc, dir.file("solid.stl")).status, LoadStatus::Loaded);
    EXPECT_EQ(doc->triangleCount, int32_t(count));
    // The file must load as binary even though its header begins with "solid".
    EXPECT_EQ(doc->asciiFormat, 0);
    EXPECT_EQ(doc->title(), "solid cube");
  }
}

TEST(SaveFormatRule, OverrideThenSettingThenLoadedFormat) {
  struct Case {
    int32_t override, setting, loaded, expected;
  };
  // Override 2 means no override: the setting then decides, unless it is also 2, in which case the
  // loaded format stays. An override of 0 or 1 wins over both.
  for (const Case& c : {Case{2, 2, 1, 1}, Case{2, 2, 0, 0}, Case{2, 0, 1, 0}, Case{2, 1, 0, 1},
                        Case{0, 1, 1, 0}, Case{1, 0, 0, 1}}) {
    CFaltrixDoc doc;
    doc.setSaveFormatOverride(c.override);
    doc.setSaveFormat(c.setting);
    doc.asciiFormat = c.loaded;
    applySaveFormatRule(doc);
    EXPECT_EQ(doc.asciiFormat, c.expected) << c.override << c.setting << c.loaded;
    EXPECT_EQ(doc.saveFormatOverride, c.override);  // one-shot until the store is emptied
  }
}

TEST(SaveFormatRule, ProposedPathIsAbsoluteInTheFirstExistingFolder) {
  // A missing Documents folder (the default save folder) falls back to the model's folder, then
  // to the home folder; the proposal is never relative.
  const std::filesystem::path base = std::filesystem::temp_directory_path() / "faltrix_proposal";
  std::filesystem::create_directories(base / "models");
  std::filesystem::create_directories(base / "home");
  const std::string models = (base / "models").string(), home = (base / "home").string();
  const std::string missing = (base / "Dokumente").string();
  const struct {
    std::string saveFolder, modelPath, expected;
  } cases[] = {{models, "", models + "/part.stl"},
               {missing, models + "/cube.stl", models + "/part.stl"},
               {missing, missing + "/cube.stl", home + "/part.stl"},
               {"", models + "/cube.stl", models + "/part.stl"},
               {"", "", home + "/part.stl"},
               {"relative/folder", "cube.stl", home + "/part.stl"}};
  for (const auto& c : cases) {
    CFaltrixDoc doc;
    doc.setSaveFolder(c.saveFolder);
    // home is passed in, so the result does not depend on the environment of the test.
    EXPECT_EQ(proposedSavePath(doc, "part.stl", c.modelPath, home), c.expected)
        << c.saveFolder << " | " << c.modelPath;
  }
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace faltrix

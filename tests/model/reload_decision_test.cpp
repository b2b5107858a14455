/*
 * Tests for deciding when a watched STL file is read again. FileStamp records existence, inode,
 * size, and modification and change times in nanoseconds. decideReload combines the loaded stamp,
 * the current stamp, the verdict of completenessOf and the number of quiet checks into None, Wait
 * or Reload. isReadableNow guards the actual reading, and needsRefitAfterReload decides whether
 * the view is refitted. Real files in a TempDir, together with utimensat and rename, reproduce
 * copies that keep the size and modification time.
 */
#include "model/reload_decision.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/stl_files.h"

namespace faltrix {
namespace {

TEST(ReloadDecision, ReadsAChangedFileOnlyOnceItIsWhole) {
  // As used below: exists, inode 100, size 5000, and modification and change times of one second,
  // in nanoseconds.
  const FileStamp loaded{true, 1, 100, 5000, 1'000'000'000, 1'000'000'000};
  FileStamp keptTimes = loaded;  // cp -p, tar: same inode, size and mtime; the ctime moved
  keptTimes.changedNs += 1;
  FileStamp renamed = loaded;  // rsync -t: a new file renamed into place
  renamed.inode = 101;
  FileStamp grown = loaded;
  grown.size = 7000;
  // A growing file changes its size and both of its times.
  grown.modifiedNs = grown.changedNs = 2'000'000'000;
  using C = FileCompleteness;
  using A = ReloadAction;
  const struct {
    const char* name;
    FileStamp current;
    FileCompleteness completeness;
    int quietChecks;
    ReloadAction action;
  } cases[] = {
      {"unchanged", loaded, C::Complete, 0, A::None},
      {"unchanged, incomplete all along", loaded, C::Incomplete, 20, A::None},
      {"gone", FileStamp{}, C::Unknown, 5, A::None},
      {"same times and size, ctime moved", keptTimes, C::Complete, 0, A::Reload},
      {"same times and size, new inode", renamed, C::Complete, 0, A::Reload},
      {"grown and complete", grown, C::Complete, 0, A::Reload},
      {"writer still busy", grown, C::Incomplete, 0, A::Wait},
      {"writer paused", grown, C::Incomplete, kQuietChecksBeforeReadingIncomplete - 1, A::Wait},
      {"writer gave up", grown, C::Incomplete, kQuietChecksBeforeReadingIncomplete, A::Reload},
      {"unknown kind, just changed", grown, C::Unknown, 0, A::Wait},
      {"unknown kind, alike twice", grown, C::Unknown, 1, A::Reload},
  };
  // Expected rules: any change of stamp reloads a complete file at once. An incomplete file waits
  // until kQuietChecksBeforeReadingIncomplete checks have passed. Unknown completeness needs one
  // quiet check. A vanished file or an unchanged stamp never triggers a reload, however many
  // checks have passed.
  for (const auto& c : cases) {
    EXPECT_EQ(decideReload({loaded, c.current, c.completeness, c.quietChecks}), c.action) << c.name;
  }
}

TEST(ReloadDecision, CompletenessFromTheCountOrTheEndsolidLine) {
  using test::Facet;
  const std::vector<Facet> cube = test::cubeFacets();
  test::TempDir dir;
  const std::string binary = dir.file("binary.stl");
  test::writeBinaryStl(binary, "cube", cube);
  std::string binaryBytes;
  {
    std::FILE* file = std::fopen(binary.c_str(), "rb");
    char buffer[4096];
    // One fread is enough, since the cube file is 84 + 12 * 50 = 684 bytes.
    binaryBytes.assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
    std::fclose(file);
  }
  const std::string countPatchedLater = dir.file("count0.stl");
  // The trailing 0 writes a facet count of 0, as from a writer that fills in the count last. Its
  // length cannot be checked against the count, so the result is Unknown.
  test::writeBinaryStl(countPatchedLater, "cube", cube, 0);
  const std::string facet =
      "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"
      "endfacet\n";
  std::string manyFacets;
  while (manyFacets.size() < 10'000) manyFacets += facet;
  const struct {
    const char* name;
    std::string content;  // written to a file of its own unless `path` names one
    std::string path;
    FileCompleteness completeness;
  } cases[] = {
      {"binary, length as counted", "", binary, FileCompleteness::Complete},
      {"binary, one facet and a half missing", binaryBytes.substr(0, binaryBytes.size() - 75), "",
       FileCompleteness::Incomplete},
      {"binary, header only begun", binaryBytes.substr(0, 40), "", FileCompleteness::Incomplete},
      {"binary, count still 0", "", countPatchedLater, FileCompleteness::Unknown},
      {"empty", "", "", FileCompleteness::Incomplete},
      {"ASCII ended", "solid a\n" + facet + "endsolid a\n", "", FileCompleteness::Complete},
      {"ASCII ended, capitals, blanks and CR after",
       "  SOLID a\r\n" + manyFacets + "ENDSOLID\r\n \n", "", FileCompleteness::Complete},
      {"ASCII not yet ended", "solid a\n" + manyFacets, "", FileCompleteness::Incomplete},
      {"ASCII cut in the endsolid line", "solid a\n" + facet + "endso", "",
       FileCompleteness::Incomplete},
      {"text that is no STL", std::string(200, 'x'), "", FileCompleteness::Incomplete},
  };
  // Cases without their own path all overwrite case.stl.
  for (const auto& c : cases) {
    std::string path = c.path;
    if (path.empty()) {
      path = dir.file("case.stl");
      test::writeTextFile(path, c.content);
    }
    EXPECT_EQ(completenessOf(path), c.completeness) << c.name;
  }
  // A missing file gives Unknown. The "gone" reload case pairs an empty stamp with this verdict.
  EXPECT_EQ(completenessOf(dir.file("missing.stl")), FileCompleteness::Unknown);
}

// Replacements that keep the size and the modification time still change the stamp.
// A bad write over the watched file must not replace the model on screen: only an STL file a
// reader takes, and not visibly unfinished, is read again.
TEST(ReloadDecision, OnlyAWholeStlFileIsReadableNow) {
  test::TempDir dir;
  const std::string binary = dir.file("binary.stl");
  test::writeBinaryStl(binary, "cube", test::cubeFacets());
  std::string bytes;
  {
    std::FILE* file = std::fopen(binary.c_str(), "rb");
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      bytes.append(buffer, got);
    std::fclose(file);
  }
  const std::string ascii = dir.file("ascii.stl");
  test::writeAsciiStl(ascii, "cube", test::cubeFacets());
  const struct {
    const char* name;
    std::string path;
    std::string content;  // written unless empty
    bool readable;
  } cases[] = {
      {"binary", binary, "", true},
      {"ascii", ascii, "", true},
      {"text written over it", dir.file("notes.stl"), "this is no model\n", false},
      {"half a binary file", dir.file("half.stl"), bytes.substr(0, bytes.size() / 2), false},
      {"ascii without its end", dir.file("open.stl"),
       "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n", false},
      {"gone", dir.file("missing.stl"), "", false},
  };
  // A stamp change alone is not enough: a text file, a truncated binary file, ASCII without its
  // end, and a missing file are all refused.
  for (const auto& c : cases) {
    if (!c.content.empty()) test::writeTextFile(c.path, c.content);
    EXPECT_EQ(isReadableNow(c.path), c.readable) << c.name;
  }
}

TEST(ReloadDecision, RefitsOnlyWhenTheModelGrewOrShrankMuch) {
  const std::array<float, 3> origin{0, 0, 0};
  const struct {
    std::array<float, 3> newMax;
    bool refit;
  } cases[] = {
      {{10, 10, 10}, false}, {{15, 15, 15}, false}, {{6, 6, 6}, false},
      {{21, 21, 21}, true},  {{4, 4, 4}, true},     {{1000, 1, 1}, true},
  };
  for (const auto& c : cases) {
    // The old box is 0 to 10. Growing to 15 or shrinking to 6 keeps the view, while 21, 4, or 1000
    // along a single axis needs a refit.
    EXPECT_EQ(needsRefitAfterReload(origin, {10, 10, 10}, origin, c.newMax), c.refit)
        << c.newMax[0];
  }
}

TEST(ReloadDecision, StampSeesCopiesThatKeepSizeAndTime) {
  test::TempDir dir;
  const std::string path = dir.file("part.stl");
  test::writeTextFile(path, "solid a\nendsolid a\n");
  const FileStamp before = stampOf(path);
  ASSERT_TRUE(before.exists);
  // UTIME_OMIT leaves the access time alone. The second entry sets the modification time back to
  // its earlier value, split into seconds and nanoseconds.
  const timespec times[2] = {
      {0, UTIME_OMIT}, {before.modifiedNs / 1'000'000'000, before.modifiedNs % 1'000'000'000}};
  // File times move with the kernel's clock tick.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));

  // In place, as cp -p does: same inode, times set back.
  test::writeTextFile(path, "solid b\nendsolid b\n");
  // The rewrite keeps the inode, and the new content has the same length. After the modification
  // time is set back, only the change time can differ, which the inequality below relies on.
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  const FileStamp inPlace = stampOf(path);
  EXPECT_EQ(inPlace.inode, before.inode);
  EXPECT_EQ(inPlace.size, before.size);
  EXPECT_EQ(inPlace.modifiedNs, before.modifiedNs);
  EXPECT_NE(inPlace, before);

  // Renamed into place, as rsync -t does.
  const std::string next = dir.file("part.stl.tmp");
  test::writeTextFile(next, "solid c\nendsolid c\n");
  ASSERT_EQ(utimensat(AT_FDCWD, next.c_str(), times, 0), 0);
  // rename puts a new inode at the path, with the same size and modification time.
  ASSERT_EQ(std::rename(next.c_str(), path.c_str()), 0);
  const FileStamp renamed = stampOf(path);
  EXPECT_NE(renamed.inode, before.inode);
  EXPECT_NE(renamed, inPlace);

  // Two stamps of an unchanged file compare equal, so equality never reports a change on its own.
  EXPECT_EQ(stampOf(path), renamed);
  EXPECT_FALSE(stampOf(dir.file("missing.stl")).exists);
}

}  // namespace
}  // namespace faltrix

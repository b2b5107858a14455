/*
 * Exercises readAsciiStl and readBinaryStl, which fill a CFaltrixDoc and return a StlReadResult
 * that the tests check both as a condition and through its accepted, shortRead, capacityReached,
 * zeroByteAt and noFacetNearStart fields. The fixture gives each test one document whose reporter
 * is a RecordingReporter, so progress-bar calls can be counted, and a temporary directory for the
 * generated files. Cases that reuse the document call deleteContents first, and reads that open a
 * progress bar are followed by closeProgressBar. Helpers build ASCII facet text, including files
 * with quirks around the middle. twoThreadDifferences reads a file with one thread and with two,
 * runs analyseGeometry and labelMeshes on both, and compares the stores.
 */
#include "model/stl_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "analysis/topology.h"
#include "support/recording_reporter.h"
#include "support/stl_files.h"
#include "support/store_compare.h"

namespace faltrix {
namespace {

using test::Facet;

class StlReader : public ::testing::Test {
 protected:
  // Wires the recording reporter into the document before any read, so every progress-bar call a
  // reader makes is logged in reporter.
  StlReader() { doc->reporter = &reporter; }
  std::unique_ptr<CFaltrixDoc> doc = std::make_unique<CFaltrixDoc>();
  test::RecordingReporter reporter;
  test::TempDir dir;
};

// One triangle in the z = 0 plane whose corners run counter-clockwise seen from +z, matching its
// normal (0, 0, 1).
const Facet kFacet{{0, 0, 1}, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}};

// Builds one complete facet block; corners must end with its own newline, as kCorners does.
std::string asciiFacet(const std::string& facetLine, const std::string& corners) {
  return facetLine + "\nouter loop\n" + corners + "endloop\nendfacet\n";
}
const std::string kCorners = "vertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n";

// Lines before the solid line are skipped, including a stray outer loop line. Keywords match
// whatever their case, CRLF endings are read, and the title loses the blanks around it.
TEST_F(StlReader, AsciiTitleKeywordsAndSkippedLeadingLines) {
  const std::string path = dir.file("cube.stl");
  test::writeTextFile(path, "# made by hand\r\nouter loop\r\nSOLID   cube  \r\n" +
                                asciiFacet("FACET NORMAL 0 0 1", kCorners) + "endsolid cube\r\n");
  ASSERT_TRUE(readAsciiStl(*doc, path));
  EXPECT_EQ(doc->title(), "cube");
  EXPECT_EQ(doc->asciiFormat, 1);
  EXPECT_EQ(doc->triangleCount, 1);
  EXPECT_EQ(doc->pointCount, 3);
  // The binary reader refuses the same text file.
  EXPECT_FALSE(readBinaryStl(*doc, path));
}

TEST_F(StlReader, AsciiNormalsGivenMissingOrZero) {
  struct Case {
    const char* name;
    std::string facetLine;
    std::string corners;
    Point3f normal;
    int32_t missing;
  };
  // Given normals are scaled to unit length, and commas between the numbers are allowed. A zero
  // normal, a facet line without numbers, or numbers without the word normal all count as missing
  // and are computed from the corners, whose order decides the sign: (0,1,0) × (1,0,0) = (0,0,-1).
  // Collinear corners give no normal, so it stays zero and is not counted.
  const Case cases[] = {
      {"blanks and commas", "  facet   normal 0, 0, 2", kCorners, {0, 0, 1}, 0},
      {"zero normal is computed",
       "facet normal 0 0 0",
       "vertex 0 0 0\nvertex 0 1 0\nvertex 1 0 0\n",
       {0, 0, -1},
       1},
      {"no numbers", "facet normal", kCorners, {0, 0, 1}, 1},
      {"three numbers only", "facet 0 0 2", kCorners, {0, 0, 1}, 1},
      {"collinear corners, normal missing",
       "facet",
       "vertex 0 0 0\nvertex 1 0 0\nvertex 2 0 0\n",
       {0, 0, 0},
       0},
  };
  for (const Case& c : cases) {
    // The fixture's document is reused, so each case starts from emptied contents.
    doc->deleteContents();
    const std::string path = dir.file("normals.stl");
    test::writeTextFile(path, "solid n\n" + asciiFacet(c.facetLine, c.corners));
    ASSERT_TRUE(readAsciiStl(*doc, path)) << c.name;
    ASSERT_EQ(doc->triangleCount, 1) << c.name;
    EXPECT_EQ(doc->triangleNormals[0], c.normal) << c.name;
    EXPECT_EQ(doc->missingNormalCount, c.missing) << c.name;
    EXPECT_EQ(doc->geometryRepaired, c.missing) << c.name;
  }
}

// A facet cut off before its third corner is dropped whole. It leaves no triangle, no stray points
// and no degenerate count, and it is reported neither as a short read nor as reaching capacity.
TEST_F(StlReader, AsciiIncompleteLastFacetLeavesNothingBehind) {
  struct Case {
    const char* name;
    std::string text;
    int32_t triangles;
  };
  const std::string complete = asciiFacet("facet normal 0 0 1", kCorners);
  const Case cases[] = {
      {"two corners after a facet",
       "solid a\n" + complete + "facet normal 0 0 1\nvertex 5 5 5\nvertex 6 5 5\nvertex 5 6 5", 1},
      {"one corner, no facet before", "solid\nfacet\nvertex\n", 0},
      {"facet line only", "solid\nfacet normal 0 0 1\n", 0},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file("cut.stl");
    test::writeTextFile(path, c.text);
    doc->deleteContents();
    const StlReadResult read = readAsciiStl(*doc, path);
    ASSERT_TRUE(read) << c.name;
    EXPECT_FALSE(read.shortRead || read.capacityReached) << c.name;
    EXPECT_EQ(doc->triangleCount, c.triangles) << c.name;
    EXPECT_EQ(doc->pointCount, 3 * c.triangles) << c.name;
    EXPECT_EQ(doc->degenerateRemovedOnRead, 0) << c.name;
  }
}

TEST_F(StlReader, AsciiWithoutFacetsIsAnEmptyModel) {
  const std::string path = dir.file("empty.stl");
  test::writeTextFile(path, "solid nothing\nendsolid nothing\n");
  ASSERT_TRUE(readAsciiStl(*doc, path));
  EXPECT_EQ(doc->triangleCount, 0);
  EXPECT_EQ(doc->pointCount, 0);
}

// Zero bytes where a line should begin, or no "facet" line in the first megabytes, end the text:
// the rest of such a file is not read, on one thread or two, and the result says why.
TEST_F(StlReader, AsciiTextEndsAtZeroBytesOrWithoutAFacetNearTheStart) {
  const std::string zeros(3'000'000, '\0');
  const std::string facet = asciiFacet("facet normal 0 0 1", kCorners);
  // Comment lines just longer than kAsciiFacetSearchBytes, so that a facet written after them lies
  // beyond the search window.
  const std::string comments = [] {
    std::string text;
    while (text.size() <= std::size_t(kAsciiFacetSearchBytes)) text += "# no facet here\n";
    return text;
  }();
  struct Case {
    const char* name;
    std::string content;
    bool accepted;
    int32_t triangles;
    int64_t zeroByteAt;
    bool noFacetNearStart;
  };
  // zeroByteAt is where reading stopped at zero bytes, or -1 when it did not stop there: 8 is just
  // past the solid line, and 8 + 2 × facet.size() is just past two facets. Zero bytes inside a
  // line, as in the endloop case, or a single zero byte ending the file, do not stop the text.
  const Case cases[] = {
      {"zeros only", zeros, false, 0, -1, false},
      {"solid line, then zeros", "solid x\n" + zeros, true, 0, 8, false},
      {"solid line ended by zeros", "solid x" + zeros, true, 0, 8, false},
      {"facets, then zeros", "solid x\n" + facet + facet + zeros, true, 2,
       int64_t(8 + 2 * facet.size()), false},
      {"facets, a zero line, then facets", "solid x\n" + facet + std::string("\0\n", 2) + facet,
       true, 1, int64_t(8 + facet.size()), false},
      {"one zero byte at the end", "solid x\n" + facet + std::string(1, '\0'), true, 1, -1, false},
      {"zero bytes ending lines",
       "solid x\n" + facet + std::string("endloop\0vertex\0\n", 16) + facet, true, 2, -1, false},
      {"no facet in the first megabytes", "solid x\n" + comments + facet, true, 0, -1, true},
      {"no solid line in the first megabytes", comments + "solid x\n" + facet, false, 0, -1, false},
      {"blank lines, then zeros", std::string(100, '\n') + zeros, false, 0, -1, false},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file("early_end.stl");
    test::writeTextFile(path, c.content);
    // Each case must give the same result with one reading thread and with two.
    for (const int32_t processors : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + ", processors " + std::to_string(processors));
      doc->deleteContents();
      doc->processorCount = processors;
      const StlReadResult read = readAsciiStl(*doc, path);
      ASSERT_EQ(read.accepted, c.accepted);
      // A refused file has no counts to compare.
      if (!c.accepted) continue;
      EXPECT_EQ(doc->triangleCount, c.triangles);
      EXPECT_EQ(read.zeroByteAt, c.zeroByteAt);
      EXPECT_EQ(read.noFacetNearStart, c.noFacetNearStart);
      EXPECT_FALSE(read.shortRead || read.capacityReached);
    }
  }
}

// A file of exactly 84 + 50 n bytes with n > 0 at offset 80 is binary whatever its header says.
TEST_F(StlReader, BinaryOrAsciiDecidedByLengthThenHeaderBytes) {
  // Each binary file has exactly 84 + 50 n bytes and a count n that matches. The binary reader
  // accepts it and the ASCII reader refuses it, even when the header begins with solid and holds
  // only text-like bytes.
  struct Case {
    const char* name;
    std::string header;
    std::size_t facets;
  };
  // Exactly 80 header bytes, solid cube and 70 blanks, so the blanks run up to the count. Counts
  // 9, 10 and 12 make the count's first byte a tab, line feed or form feed, letting the whole
  // start read as text.
  const std::string cube = "solid cube" + std::string(70, ' ');
  const Case cases[] = {
      {"solid header with a high byte", std::string("solid part\x80rest"), 1},
      {"solid header with a control byte", std::string("solid part\x01rest"), 1},
      {"solid header, then zeros", "solid part", 1},
      {"solid header padded with blanks, count 9 (tab)", cube, 9},
      {"solid header padded with blanks, count 10 (line feed)", cube, 10},
      {"solid header padded with blanks, count 12 (form feed)", cube, 12},
      {"plain header", "exported by a CAD program", 1},
  };
  const std::vector<Facet> facets = test::cubeFacets();
  for (const Case& c : cases) {
    const std::string path = dir.file("header.stl");
    test::writeBinaryStl(path, c.header, {facets.begin(), facets.begin() + c.facets});
    doc->deleteContents();
    EXPECT_FALSE(readAsciiStl(*doc, path)) << c.name;
    doc->deleteContents();
    EXPECT_TRUE(readBinaryStl(*doc, path)) << c.name;
    EXPECT_EQ(doc->triangleCount, int32_t(c.facets)) << c.name;
  }

  // Without a matching length the header still decides: a "solid" text is ASCII.
  const std::string path = dir.file("text.stl");
  // The stated count 0 disagrees with the one facet written, so the length rule fails and the
  // solid header makes the file ASCII.
  test::writeBinaryStl(path, "solid part", {facets[0]}, 0);
  EXPECT_TRUE(readAsciiStl(*doc, path));
  EXPECT_FALSE(readBinaryStl(*doc, path));
}

// The title is the header up to its first control byte, with leading blanks dropped. The (0, 0, 5)
// normal is scaled to (0, 0, 1) without counting as missing. The zero normal of the facet lifted
// to z = 1 is computed as (0, 0, 1) and counted, and the bounds span both facets.
TEST_F(StlReader, BinaryReadsTitleNormalsAndCountsMissingOnes) {
  const std::string path = dir.file("part.stl");
  Facet unnormalised = kFacet;
  unnormalised.normal = {0, 0, 5};
  Facet missing = kFacet;
  missing.normal = {0, 0, 0};
  for (auto& p : missing.corners) p[2] = 1;
  test::writeBinaryStl(path, "  part 7\x01 hidden", {unnormalised, missing});
  ASSERT_TRUE(readBinaryStl(*doc, path));
  EXPECT_EQ(doc->title(), "part 7");
  EXPECT_EQ(doc->asciiFormat, 0);
  EXPECT_EQ(doc->triangleCount, 2);
  EXPECT_EQ(doc->missingNormalCount, 1);
  EXPECT_EQ(doc->triangleNormals[0], (Point3f{0, 0, 1}));
  EXPECT_EQ(doc->triangleNormals[1], (Point3f{0, 0, 1}));
  EXPECT_EQ(doc->boundsMin, (Point3f{0, 0, 0}));
  EXPECT_EQ(doc->boundsMax, (Point3f{1, 1, 1}));
}

TEST_F(StlReader, BinaryLengthMustMatchTheCount) {
  struct Case {
    const char* name;
    std::vector<Facet> facets;
    uint32_t statedCount;
  };
  // Every file here is refused. With the count 2^31 + 1, a length computed in 32 bits would be 84
  // + 50 = 134, exactly the size of the one-facet file, so the check has to be made in a wider
  // type.
  const Case cases[] = {
      {"count too high", {kFacet}, 2},
      {"no facet (133 bytes short of one)", {}, 0},
      // 50 × (2^31 + 1) wraps around to 50 in 32 bits.
      {"count that wraps in 32 bits", {kFacet}, 2147483649u},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file("count.stl");
    test::writeBinaryStl(path, "x", c.facets, c.statedCount);
    EXPECT_FALSE(readBinaryStl(*doc, path)) << c.name;
  }
  const std::string shortFile = dir.file("short.stl");
  // 133 bytes, one less than a header and one facet.
  test::writeTextFile(shortFile, std::string(133, 'x'));
  EXPECT_FALSE(readBinaryStl(*doc, shortFile));
}

// The binary reader opens a progress bar only from 30,000 facets on, and then reports 100
// positions under the step-one text.
TEST_F(StlReader, BinaryProgressBarFromThirtyThousandFacets) {
  for (const uint32_t count : {29'999u, 30'000u}) {
    const std::string path = dir.file("many.stl");
    test::writeBinaryStl(path, "many", std::vector<Facet>(count, kFacet));
    doc->deleteContents();
    // Reset so that each count is judged on its own read.
    reporter.opened = 0;
    ASSERT_TRUE(readBinaryStl(*doc, path));
    EXPECT_EQ(reporter.opened, count >= 30'000 ? 1 : 0) << count;
    if (count >= 30'000) {
      EXPECT_EQ(reporter.progressTexts.back(), "Schritt 1: Binäre Datei wird gelesen ...");
      EXPECT_EQ(reporter.positions.size(), 100u);
      EXPECT_TRUE(doc->progressBar);  // left open for the analysis
    }
    // The bar stays open after a large read, so it is closed here before the next case.
    doc->closeProgressBar();
  }
}

// A text of six million bytes or more is read with a progress bar estimated from the bytes read.
// The positions rise strictly and the last one is 100.
TEST_F(StlReader, AsciiProgressEstimatedFromBytesForLargeFiles) {
  std::string text = "solid big\n";
  const std::string facet = asciiFacet("facet normal 0 0 1", kCorners);
  while (text.size() < 6'000'000) text += facet;
  const std::string path = dir.file("big.stl");
  test::writeTextFile(path, text);
  ASSERT_TRUE(readAsciiStl(*doc, path));
  ASSERT_EQ(reporter.opened, 1);
  EXPECT_EQ(reporter.progressTexts.front(), "Schritt 1: ASCII Datei wird gelesen ...");
  EXPECT_EQ(reporter.positions.back(), 100);
  // The final position is only checked to be 100, not to exceed the one before it.
  for (std::size_t i = 1; i + 1 < reporter.positions.size(); ++i) {
    EXPECT_GT(reporter.positions[i], reporter.positions[i - 1]);
  }

  // Cut to the largest multiple of the facet length that does not exceed five million bytes, the
  // smaller file reads without a bar.
  test::writeTextFile(path, text.substr(0, 5'000'000 - 5'000'000 % facet.size()));
  reporter.opened = 0;
  doc->closeProgressBar();
  doc->deleteContents();
  ASSERT_TRUE(readAsciiStl(*doc, path));
  EXPECT_EQ(reporter.opened, 0);
}

// Ten million and one facets, all zero: the file is sparse, so it costs no disk.
TEST_F(StlReader, BinaryStopsAtTheTriangleCapacity) {
  const std::string path = dir.file("huge.stl");
  test::writeBinaryStl(path, "huge", {}, MaxTriangles + 1);
  // resize_file extends the file with zero bytes to the length the stated count needs, so the
  // count matches and every facet is all zeros.
  std::filesystem::resize_file(path, 84 + 50ull * (MaxTriangles + 1));
  doc->processorCount = 2;
  const StlReadResult read = readBinaryStl(*doc, path);
  ASSERT_TRUE(read);
  // The file holds every facet it states, so stopping at capacity is not a short read.
  EXPECT_TRUE(read.capacityReached);
  EXPECT_FALSE(read.shortRead);
  // Every facet collapses to one point and is removed as degenerate, after the cut-off.
  EXPECT_EQ(doc->degenerateRemovedOnRead, MaxTriangles);
  EXPECT_EQ(doc->triangleCount, 0);
  EXPECT_EQ(doc->pointCount, 1);
  doc->closeProgressBar();
}

// The ASCII text of `facets`, where the facets around the middle of the file carry `quirk`, so
// that the split of a two-thread reading falls among them.
enum class Quirk { None, MissingVertex, StrayFacetLine, LongLines, CarriageReturns };
// Facet i is quirky when middle - 40 < i < middle + 40, which is 79 facets; for 8,000 facets that
// is 3961 to 4039. Numbers are printed with %.9g, enough digits for a float to read back
// unchanged, so both readings parse the same values.
std::string quirkyAsciiText(const std::vector<Facet>& facets, Quirk quirk) {
  const std::size_t middle = facets.size() / 2;
  std::string text = "solid quirks\n";
  // 160 bytes hold the keyword, three %.9g numbers and the line end; snprintf would cut a longer
  // line rather than overrun.
  char line[160];
  for (std::size_t i = 0; i < facets.size(); ++i) {
    const bool quirky = i + 40 > middle && i < middle + 40;
    const Facet& f = facets[i];
    const char* end = quirky && quirk == Quirk::CarriageReturns ? "\r\n" : "\n";
    // Every seventh normal is missing, so the normals computed on the threads count too.
    const Point3f normal = i % 7 == 0 ? Point3f{0, 0, 0} : f.normal;
    std::snprintf(line, sizeof line, "facet normal %.9g %.9g %.9g%s", normal[0], normal[1],
                  normal[2], end);
    text += line;
    // A 3000-byte line, then a line that begins with solid, both between the facet line and outer
    // loop. Both readings have to skip them the same way for the stores to match.
    if (quirky && quirk == Quirk::LongLines)
      text += std::string(3000, 'x') + "\nsolid" + std::string(2500, 'y') + "\n";
    text += "outer loop";
    text += end;
    // A "facet" line among the lines of the middle facet, after a comment longer than the rest of
    // the file, so that the split falls into the facet just before it.
    if (i == middle && quirk == Quirk::StrayFacetLine) {
      text += std::string(4'000'000, 'x') + "\nfacet normal 0 0 1\n";
    }
    // A facet that lacks a corner takes the next facet's first one.
    const int corners = quirky && quirk == Quirk::MissingVertex ? 2 : 3;
    for (int k = 0; k < corners; ++k) {
      const Point3f& p = f.corners[k];
      std::snprintf(line, sizeof line, "vertex %.9g %.9g %.9g%s", p[0], p[1], p[2], end);
      text += line;
    }
    // These two lines always end in a plain line feed, so the carriage-return quirk mixes both
    // endings within one facet.
    text += "endloop\nendfacet\n";
  }
  return text + "endsolid quirks\n";
}

// Reads `path` with one thread and with two and analyses both stores as a load does.
std::string twoThreadDifferences(const std::string& path, bool ascii) {
  // Returns an empty string when the stores match. A refused read or a read without triangles
  // gives nothing read, so an empty model never passes as a match.
  std::unique_ptr<CFaltrixDoc> docs[2] = {std::make_unique<CFaltrixDoc>(),
                                          std::make_unique<CFaltrixDoc>()};
  StlReadResult reads[2];
  for (int i = 0; i < 2; ++i) {
    docs[i]->processorCount = i + 1;
    reads[i] = ascii ? readAsciiStl(*docs[i], path) : readBinaryStl(*docs[i], path);
    if (!reads[i] || docs[i]->triangleCount == 0) return "nothing read";
    analyseGeometry(*docs[i]);
    labelMeshes(*docs[i]);
  }
  // The flags of the two reads must agree before the stores are compared.
  if (reads[0].shortRead != reads[1].shortRead ||
      reads[0].capacityReached != reads[1].capacityReached) {
    return "read results";
  }
  return test::storeDifferences(*docs[0], *docs[1]);
}

TEST_F(StlReader, TwoThreadsReadWhatOneReads) {
  // 60,000 facets: the threads share out four blocks of the binary file in any order.
  const std::string binary = dir.file("torus_binary.stl");
  test::writeBinaryStl(binary, "torus", test::torusFacets(300, 100));
  EXPECT_EQ(twoThreadDifferences(binary, false), "");

  // 8,000 facets for the ASCII texts, whose middle falls at facet 4000.
  const std::vector<Facet> facets = test::torusFacets(100, 40);

  const std::pair<const char*, Quirk> quirks[] = {{"plain", Quirk::None},
                                                  {"missing vertex", Quirk::MissingVertex},
                                                  {"stray facet line", Quirk::StrayFacetLine},
                                                  {"long lines", Quirk::LongLines},
                                                  {"carriage returns", Quirk::CarriageReturns}};
  for (const auto& [name, quirk] : quirks) {
    SCOPED_TRACE(name);
    const std::string ascii = dir.file("torus_ascii.stl");
    test::writeTextFile(ascii, quirkyAsciiText(facets, quirk));
    EXPECT_EQ(twoThreadDifferences(ascii, true), "");
  }
}

TEST_F(StlReader, FacetsWithNonFiniteCornersAreLeftOutAlikeOnOneThreadAndTwo) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float odd[] = {nan, -nan, inf, -inf};
  // Spread over the file, among them the first and the last facet: negative NaNs sort before
  // every point, positive ones after.
  const auto spoil = [&](std::vector<Facet> facets) {
    // Each facet whose index is a multiple of 997 gets one bad x or y coordinate, cycling NaN,
    // -NaN, +inf, -inf. For 60,000 facets that is t = 0 to 59,820, 61 facets, plus the last one,
    // giving 62 = 60,000 / 997 + 2. For 8,000 facets it is 9 plus 1.
    for (std::size_t t = 0; t < facets.size(); t += 997) {
      facets[t].corners[t % 3][t % 2] = odd[(t / 997) % 4];
    }
    facets.back().corners[2][0] = -nan;
    return facets;
  };
  const std::vector<Facet> binaryFacets = spoil(test::torusFacets(300, 100));
  const std::vector<Facet> asciiFacets = spoil(test::torusFacets(100, 40));
  const std::string binary = dir.file("spoilt_binary.stl");
  test::writeBinaryStl(binary, "spoilt", binaryFacets);
  const std::string ascii = dir.file("spoilt_ascii.stl");
  test::writeTextFile(ascii, quirkyAsciiText(asciiFacets, Quirk::None));
  const struct {
    const char* name;
    std::string path;
    bool ascii;
    int32_t left;
  } cases[] = {{"binary", binary, false, 60'000 / 997 + 2},
               {"ASCII", ascii, true, 8'000 / 997 + 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(twoThreadDifferences(c.path, c.ascii), "");
    doc->deleteContents();
    doc->processorCount = 2;
    ASSERT_TRUE(c.ascii ? readAsciiStl(*doc, c.path) : readBinaryStl(*doc, c.path));
    doc->closeProgressBar();
    // The removal count equals the number of spoilt facets, and the bounds stay finite, so no bad
    // coordinate reaches them.
    EXPECT_EQ(doc->nonfiniteRemovedOnRead, c.left);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_TRUE(std::isfinite(doc->boundsMin[axis]) && std::isfinite(doc->boundsMax[axis]));
    }
  }
}

}  // namespace
}  // namespace faltrix

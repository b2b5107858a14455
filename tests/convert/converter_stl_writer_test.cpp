/*
 * Exercises ConverterStlWriter on its own. create opens an output, writeFacet adds and counts
 * facets, and finish completes the file; abandon or a failed write leaves an existing target
 * untouched. The tests also pin the 80-byte header text, normals taken from corners rounded to
 * float, and the clamping of the facet limit to what the count field holds.
 */
#include "convert/converter_stl_writer.h"

#include <gtest/gtest.h>

#include "convert/conversion_fixture.h"

namespace faltrix::test {
namespace {

TEST(ConverterStlWriter, HeaderNamesTheInputInEightyBytes) {
  EXPECT_EQ(ConverterStlWriter::headerText("a.off"),
            "Converted by Faltrix from a.off" + std::string(49, ' '));
  const std::string longName(70, 'q');
  EXPECT_EQ(ConverterStlWriter::headerText(longName),
            "Converted by Faltrix from " + longName.substr(0, 54));
}

TEST(ConverterStlWriter, WritesNormalsFromTheRoundedCorners) {
  ScratchFolder folder;
  ConverterStlWriter writer;
  ASSERT_TRUE(writer.create(folder.path("out.stl"), "in.obj"));
  writer.writeFacet({0, 0, 0}, {2, 0, 0}, {0, 3, 0});
  writer.writeFacet({1, 1, 1}, {1, 1, 1}, {5, 0, 0});  // degenerate
  // Distinct in double, equal once rounded to float: degenerate too.
  writer.writeFacet({1, 0, 0}, {1 + 1e-12, 0, 0}, {1, 1, 0});
  EXPECT_EQ(writer.facetCount(), 3u);
  ASSERT_TRUE(writer.finish());

  const StlFile stl = readStl(folder.path("out.stl"));
  ASSERT_TRUE(stl.valid);
  EXPECT_EQ(stl.header, ConverterStlWriter::headerText("in.obj"));
  ASSERT_EQ(stl.count, 3u);
  // (2,0,0) × (0,3,0) = (0,0,6), which is scaled to unit length as (0,0,1).
  EXPECT_EQ(stl.facets[0].normal, (std::array<float, 3>{0, 0, 1}));
  EXPECT_EQ(stl.facets[0].corners[1], (std::array<float, 3>{2, 0, 0}));
  EXPECT_EQ(stl.facets[1].normal, (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(stl.facets[2].normal, (std::array<float, 3>{0, 0, 0}));
}

TEST(ConverterStlWriter, FileWithoutFacetsHasEightyFourBytes) {
  ScratchFolder folder;
  ConverterStlWriter writer;
  ASSERT_TRUE(writer.create(folder.path("out.stl"), "x"));
  ASSERT_TRUE(writer.finish());
  const StlFile stl = readStl(folder.path("out.stl"));
  EXPECT_TRUE(stl.valid);
  EXPECT_EQ(stl.count, 0u);
  EXPECT_EQ(readBytes(folder.path("out.stl")).size(), 84u);
}

TEST(ConverterStlWriter, ReportsFailedWritesAndKeepsTheTarget) {
  ScratchFolder folder;
  const std::string target = folder.write("out.stl", "old content");
  ConverterStlWriter writer;
  ASSERT_TRUE(writer.create(target, "x"));
  {
    // 10,000 bytes hold the header and 198 facets, so the 100000 writes run past the limit and
    // finish reports the failure while the limit still holds.
    const FileSizeLimit diskFull(10'000);
    for (int i = 0; i < 100000; ++i) writer.writeFacet({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_FALSE(writer.finish());
  }
  // failed stays true after the limit is lifted.
  EXPECT_TRUE(writer.failed());
  EXPECT_EQ(readBytes(target), "old content");
  EXPECT_EQ(fileNames(folder), std::vector<std::string>{"out.stl"});

  // create returns false when the target's folder does not exist.
  EXPECT_FALSE(writer.create(folder.path("no/such/folder.stl"), "x"));
}

TEST(ConverterStlWriter, DropsFacetsBeyondItsLimitAndAbandonsWithoutATrace) {
  ScratchFolder folder;
  const std::string target = folder.write("out.stl", "old content");
  ConverterStlWriter writer;
  ASSERT_TRUE(writer.create(target, "x"));
  writer.limitFacets(2);
  for (int i = 0; i < 3; ++i) writer.writeFacet({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(writer.facetCount(), 2u);
  // The third facet is dropped: the count stays at 2 and full turns true.
  EXPECT_TRUE(writer.full());
  writer.abandon();
  EXPECT_EQ(readBytes(target), "old content");
  EXPECT_EQ(fileNames(folder), std::vector<std::string>{"out.stl"});

  // 2^40 does not fit the 32-bit count field, so the limit is clamped to kMaxFacets.
  writer.limitFacets(std::uint64_t{1} << 40);  // beyond the count field
  EXPECT_EQ(writer.facetLimit(), ConverterStlWriter::kMaxFacets);
}

}  // namespace
}  // namespace faltrix::test

/*
 * Runs loadModelFile end to end on files written into a temporary directory. Each test checks the
 * store, the statistics fields as the dialog labels them, and the messages the recording reporter
 * caught, with their caption and icon. Each test shares one CFaltrixDoc across its loads, so
 * several of them check that a later load replaces, keeps or resets what an earlier one left.
 * Refused and unreadable files must leave the loaded model as it was, and repairs done while
 * loading must raise no change flag.
 */
#include "model/load_pipeline.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>

#include "analysis/normals.h"
#include "model/statistics.h"
#include "model/stl_reader.h"
#include "support/recording_reporter.h"
#include "support/stl_files.h"

namespace faltrix {
namespace {

using test::Facet;

class LoadPipeline : public ::testing::Test {
 protected:
  // The reporter is attached before any load, so every message and progress call of the fixture's
  // loads is recorded.
  LoadPipeline() { doc->reporter = &reporter; }

  // The statistics values by label, as the dialog shows them.
  std::string field(const std::string& label) const {
    // statisticsFields is rebuilt on each call and scanned in order; an unknown label gives a
    // placeholder that fails the comparison and shows the label was not found.
    for (const StatisticsField& f : statisticsFields(*doc)) {
      if (f.label == label) return f.value;
    }
    return "(no such field)";
  }

  std::unique_ptr<CFaltrixDoc> doc = std::make_unique<CFaltrixDoc>();
  test::RecordingReporter reporter;
  test::TempDir dir;
};

TEST_F(LoadPipeline, ClosedCubeLoadsCleanAndVisible) {
  const std::string path = dir.file("cube.stl");
  test::writeAsciiStl(path, "cube", test::cubeFacets(20));
  // These three values are set so that the load has to reset them: the refit request is raised
  // again, the transform history emptied and removeDuplicates cleared.
  doc->viewRefitPending = 0;
  doc->transformHistory.count = 3;
  doc->removeDuplicates = 1;

  const LoadResult result = loadModelFile(*doc, path);
  ASSERT_EQ(result.status, LoadStatus::Loaded);
  EXPECT_EQ(doc->triangleCount, 12);
  EXPECT_EQ(doc->baselineTriangleCount, 12);
  // The 36 corners of the 12 triangles merge into 8 points, and the 20-unit cube forms one closed
  // mesh with no boundary segments.
  EXPECT_EQ(field("Punkte :"), " 8");
  EXPECT_EQ(field("Netze :"), " 1");
  EXPECT_EQ(field("Randsegmente :"), " 0");
  EXPECT_EQ(field("Länge in X :"), "20");
  EXPECT_EQ(field("Toleranz identische Punkte :"), " 0.0");
  EXPECT_TRUE(doc->takeViewRefitPending());
  EXPECT_EQ(doc->transformHistory.count, 0);
  EXPECT_EQ(doc->removeDuplicates, 0);
  for (int32_t t = 0; t < 12; ++t) EXPECT_EQ(doc->triangleVisible[t], 1);
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_FALSE(reporter.busy());
}

TEST_F(LoadPipeline, SingleFacetAndEmptyFile) {
  struct Case {
    const char* name;
    std::vector<Facet> facets;
    const char* triangles;
    const char* points;
    const char* boundary;
    const char* isolated;
    const char* extent;
  };
  // A right triangle with legs 2 and 3 gives 3 points, 3 boundary segments, one isolated triangle,
  // no mesh and an X length of 2.
  const Facet facet{{0, 0, 1}, {{{0, 0, 0}, {2, 0, 0}, {0, 3, 0}}}};
  const Case cases[] = {
      {"one facet", {facet}, " 1", " 3", " 3", " 1", "2"},
      {"no facet", {}, " 0", " 0", " 0", " 0", "100"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file("case.stl");
    test::writeAsciiStl(path, "t", c.facets);
    // The same store loads both cases in turn, so the empty file must also clear the facet of the
    // first; an empty model reports an X length of 100.
    ASSERT_EQ(loadModelFile(*doc, path).status, LoadStatus::Loaded) << c.name;
    EXPECT_EQ(field("Dreiecke :"), c.triangles) << c.name;
    EXPECT_EQ(field("Punkte :"), c.points) << c.name;
    EXPECT_EQ(field("Randsegmente :"), c.boundary) << c.name;
    EXPECT_EQ(field("Isolierte Dreiecke :"), c.isolated) << c.name;
    EXPECT_EQ(field("Netze :"), " 0") << c.name;
    EXPECT_EQ(field("Länge in X :"), c.extent) << c.name;
  }
}

// What loading repairs by itself is counted for the statistics but is no change of the user's:
// the change flags that ask to save start clear, and a change afterwards sets them again.
TEST_F(LoadPipeline, RepairsOfLoadingLeaveNoChangeFlag) {
  struct Case {
    const char* name;
    std::vector<Facet> facets;
  };
  // Three binary files, each needing one repair on load: normals all zero, corners 1 and 2 of the
  // first facet swapped so its winding turns, and an added facet with two equal corners.
  std::vector<Facet> noNormals = test::cubeFacets(2);
  for (Facet& f : noNormals) f.normal = {0, 0, 0};
  std::vector<Facet> oneTurned = test::cubeFacets(2);
  std::swap(oneTurned[0].corners[1], oneTurned[0].corners[2]);
  std::vector<Facet> degenerate = test::cubeFacets(2);
  degenerate.push_back({{0, 0, 1}, {{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}}});
  const Case cases[] = {
      {"missing normals", noNormals}, {"one facet turned", oneTurned}, {"degenerate", degenerate}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("repaired.stl");
    test::writeBinaryStl(path, "repaired", c.facets);
    ASSERT_EQ(loadModelFile(*doc, path).status, LoadStatus::Loaded);
    // At least one repair counter must be non-zero; the reversed count enters by its absolute
    // value, so either sign counts.
    EXPECT_GT(
        doc->missingNormalCount + std::abs(doc->reversedNormalCount) + doc->degenerateRemovedOnRead,
        0);
    EXPECT_FALSE(doc->anyChangeFlag());
    // recomputeNormals with true is a change of the user's, so it must set a flag that the load
    // left clear.
    recomputeNormals(*doc, true);
    EXPECT_TRUE(doc->anyChangeFlag());
  }
}

TEST_F(LoadPipeline, FacetsWithNonFiniteCornersAreLeftOutCountedAndReported) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<Facet> facets = test::cubeFacets(2);
  // Without normals, so that a computed normal of a left-out facet would show as missing.
  for (const Point3f& odd : {Point3f{nan, 0, 0}, Point3f{0, -nan, 1}, Point3f{0, 0, inf},
                             Point3f{-inf, 1, 1}, Point3f{1e30f, 2e38f, -nan}}) {
    // Each added facet has one corner with a NaN or infinite coordinate; 1e30f and 2e38f are
    // finite floats, so the last point counts only through its NaN.
    facets.push_back({{0, 0, 0}, {{{0, 0, 0}, odd, {0, 1, 0}}}});
  }
  for (const bool ascii : {false, true}) {
    SCOPED_TRACE(ascii ? "ASCII" : "binary");
    const std::string path = dir.file("odd.stl");
    if (ascii) {
      test::writeAsciiStl(path, "odd", facets);
    } else {
      test::writeBinaryStl(path, "odd", facets);
    }
    // The store and reporter serve both formats in turn, so earlier messages are cleared first and
    // exactly one must follow each load.
    reporter.messages.clear();
    ASSERT_EQ(loadModelFile(*doc, path).status, LoadStatus::Loaded);
    EXPECT_EQ(doc->asciiFormat, ascii ? 1 : 0);
    EXPECT_EQ(doc->triangleCount, 12);
    EXPECT_EQ(doc->nonfiniteRemovedOnRead, 5);
    EXPECT_EQ(doc->degenerateRemovedOnRead, 0);
    EXPECT_EQ(doc->missingNormalCount, 0);
    // Eight points and the box from 0 to 2 show that no corner of a left-out facet, not even the
    // finite {0, 1, 0}, reaches the points or the bounds.
    EXPECT_EQ(doc->pointCount, 8);
    EXPECT_EQ(doc->boundsMin, (Point3f{0, 0, 0}));
    EXPECT_EQ(doc->boundsMax, (Point3f{2, 2, 2}));
    EXPECT_EQ(field("Dreiecke mit ungültigen Koordinaten (entfernt) :"), " 5");
    EXPECT_EQ(field("Länge in X :"), "2");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "5 Dreiecke mit ungültigen Koordinaten entfernt");
    EXPECT_EQ(reporter.messages[0].caption, "Fehler beim Lesen der Datei");
    EXPECT_EQ(reporter.messages[0].icon, MessageIcon::Exclamation);
  }

  // Nothing but such facets: an empty model with the empty model's box.
  const std::string path = dir.file("all_odd.stl");
  // A single facet whose odd corner mixes large finite values with a NaN leaves no triangle, and
  // the box falls back to the empty model's 100 by 100 by 100.
  test::writeBinaryStl(path, "odd", {facets.back()});
  ASSERT_EQ(loadModelFile(*doc, path).status, LoadStatus::Loaded);
  EXPECT_EQ(doc->triangleCount, 0);
  EXPECT_EQ(doc->pointCount, 0);
  EXPECT_EQ(doc->nonfiniteRemovedOnRead, 1);
  EXPECT_EQ(doc->boundsMax, (Point3f{100, 100, 100}));
}

// A file that no reader takes is refused before the store is emptied: the model on screen stays,
// and the message says what to do.
TEST_F(LoadPipeline, RefusedFileKeepsTheModelAndSaysWhatToDo) {
  const std::string good = dir.file("cube.stl");
  const std::string bad = dir.file("notes.stl");
  test::writeAsciiStl(good, "cube", test::cubeFacets());
  test::writeTextFile(bad, "this is no STL file\n");
  ASSERT_EQ(loadModelFile(*doc, good).status, LoadStatus::Loaded);

  // The text file has no facet, so it is refused; the triangle count, title and box of the earlier
  // cube stay, and the busy state ends off.
  EXPECT_EQ(loadModelFile(*doc, bad).status, LoadStatus::Refused);
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_EQ(reporter.messages[0].text,
            "Datei enthält keine geeigneten Daten:\r\n" + bad +
                "\r\nSie ist keine STL-Datei, oder sie wurde nicht vollständig geschrieben. "
                "Exportieren Sie das Modell erneut als STL-Datei.");
  EXPECT_EQ(reporter.messages[0].caption, "Fehler beim Lesen der Datei");
  EXPECT_EQ(reporter.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(doc->triangleCount, 12);
  EXPECT_STREQ(doc->modelTitle.data(), "cube");
  EXPECT_EQ(doc->boundsMax, (Point3f{1, 1, 1}));
  EXPECT_FALSE(reporter.busy());
}

TEST_F(LoadPipeline, UnreadableFileKeepsTheModelAndNamesTheFile) {
  const std::string good = dir.file("cube.stl");
  test::writeAsciiStl(good, "cube", test::cubeFacets());
  ASSERT_EQ(loadModelFile(*doc, good).status, LoadStatus::Loaded);

  // A FIFO without a writer would block the load forever; a device streams without end.
  const std::string fifo = dir.file("pipe.stl");
  // Each path below must fail to open with a message naming that path, while the 12 triangles of
  // the cube stay in the store.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path :
       {dir.file("missing.stl"), dir.file(""), fifo, std::string("/dev/zero")}) {
    reporter.messages.clear();
    EXPECT_EQ(loadModelFile(*doc, path).status, LoadStatus::CannotOpen) << path;
    ASSERT_EQ(reporter.messages.size(), 1u) << path;
    EXPECT_NE(reporter.messages[0].text.find(path), std::string::npos) << path;
    EXPECT_EQ(doc->triangleCount, 12) << path;
  }
}

// The viewer keeps one store for every file: a file without a complete facet after a model must
// leave an empty model, exactly as in a fresh store.
TEST_F(LoadPipeline, FileWithoutACompleteFacetAfterAModelIsEmpty) {
  const std::string cube = dir.file("cube.stl");
  const std::string broken = dir.file("broken.stl");
  test::writeAsciiStl(cube, "cube", test::cubeFacets());
  test::writeTextFile(broken, "solid\nfacet\nvertex\n");
  auto fresh = std::make_unique<CFaltrixDoc>();
  ASSERT_EQ(loadModelFile(*doc, cube).status, LoadStatus::Loaded);
  // The store that held the cube and a fresh one must end alike after the broken file, whose facet
  // and vertex lines carry no numbers.
  for (CFaltrixDoc* store : {doc.get(), fresh.get()}) {
    ASSERT_EQ(loadModelFile(*store, broken).status, LoadStatus::Loaded);
    EXPECT_EQ(store->triangleCount, 0);
    EXPECT_EQ(store->pointCount, 0);
    EXPECT_EQ(store->degenerateCount(), 0);
    EXPECT_EQ(store->boundsMax, (Point3f{100, 100, 100}));
  }
  // The load says why the model is empty (the fresh store reports nowhere).
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_EQ(reporter.messages[0].text,
            "Die Datei enthält keine Dreiecke: sie hat keine vollständige Facette (eine Zeile "
            "„facet“, dann drei Zeilen „vertex“):\r\n" +
                broken);
}

// A file that gives no triangles, or whose text ends before the end of the file, says why; one
// that is no STL at all is refused at once, however large.
TEST_F(LoadPipeline, EmptyOrEarlyEndedModelsSayWhy) {
  const std::string facet =
      "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"
      "endfacet\n";
  const std::string degenerate =
      "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 0 0 0\nvertex 0 1 0\nendloop\n"
      "endfacet\n";
  const std::string zeros(3'000'000, '\0');
  // Comment lines are added until they pass kAsciiFacetSearchBytes, so the facet after them lies
  // beyond the span in which a first facet line is looked for.
  std::string comments;
  while (comments.size() <= std::size_t(kAsciiFacetSearchBytes)) comments += "# no facet\n";
  const std::string none = "Die Datei enthält keine Dreiecke: ";
  const std::string rest = "; der Rest wurde nicht gelesen";
  struct Case {
    const char* name;
    std::string content;
    LoadStatus status;
    int32_t triangles;
    bool truncated;       // the model holds only part of the file
    std::string message;  // the only one, up to its path
  };
  // In the zero cases the byte offset is where the zeros begin: 8 is the length of the solid x
  // line, and with one facet before them it is 8 plus that facet's length.
  const Case cases[] = {
      {"zeros only", zeros, LoadStatus::Refused, 0, false,
       "Datei enthält keine geeigneten Daten:\r\n"},
      {"solid line, then zeros", "solid x\n" + zeros, LoadStatus::Loaded, 0, true,
       none + "ihr Text endet bei Byte 8 mit einem Nullbyte, das keine Textdatei enthält" + rest +
           ":\r\n"},
      {"a facet, then zeros", "solid x\n" + facet + zeros, LoadStatus::Loaded, 1, true,
       "Der Text der Datei endet bei Byte " + std::to_string(8 + facet.size()) +
           " mit einem Nullbyte, das keine Textdatei enthält" + rest + ":\r\n"},
      {"no facet in the first megabytes", "solid x\n" + comments + facet, LoadStatus::Loaded, 0,
       true, none + "in ihren ersten 4 MB steht keine Zeile „facet“" + rest + ":\r\n"},
      {"no facet at all", "solid x\nendsolid x\n", LoadStatus::Loaded, 0, false,
       none + "sie hat keine vollständige Facette (eine Zeile „facet“, dann drei Zeilen "
              "„vertex“):\r\n"},
      {"only degenerate facets", "solid x\n" + degenerate + degenerate, LoadStatus::Loaded, 0,
       false,
       none + "alle 2 Dreiecke sind degeneriert (zwei gleiche Ecken) und wurden entfernt:\r\n"},
      {"facets", "solid x\n" + facet, LoadStatus::Loaded, 1, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("case.stl");
    test::writeTextFile(path, c.content);
    reporter.messages.clear();
    const LoadResult result = loadModelFile(*doc, path);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(doc->triangleCount, c.triangles);
    EXPECT_EQ(result.truncated, c.truncated);
    if (c.message.empty()) {
      EXPECT_TRUE(reporter.messages.empty());
      continue;
    }
    ASSERT_EQ(reporter.messages.size(), 1u);
    // Only the start of the message is compared, up to and including the path, so any text after
    // the path is not checked.
    EXPECT_EQ(reporter.messages[0].text.substr(0, c.message.size() + path.size()),
              c.message + path);
    EXPECT_EQ(reporter.messages[0].caption, "Fehler beim Lesen der Datei");
  }
}

// Cuts the file short when the reader opens its progress bar, i.e. while the file is read.
class ShrinkingFileReporter : public test::RecordingReporter {
 public:
  // Truncates the file once, on the first opening of a progress bar, then clears the path so later
  // progress bars leave the file alone, and passes the call on.
  bool openProgress(const std::string& text) override {
    if (!path.empty()) std::filesystem::resize_file(path, keptBytes);
    path.clear();
    return RecordingReporter::openProgress(text);
  }
  std::string path;
  std::uintmax_t keptBytes = 0;
};

TEST_F(LoadPipeline, FileThatShrinksWhileReadIsReported) {
  // Large enough for the progress bar of either reader: 3.2 MB binary, about 16 MB ASCII.
  const std::vector<Facet> many = test::torusFacets(200, 160);
  const std::string binary = dir.file("b.stl");
  const std::string ascii = dir.file("a.stl");
  test::writeBinaryStl(binary, "b", many);
  test::writeAsciiStl(ascii, "a", many);
  for (const std::string& path : {binary, ascii}) {
    ShrinkingFileReporter shrinking;
    shrinking.path = path;
    // Keeping one megabyte leaves part of the facets readable, so the load ends Loaded but
    // truncated, with some triangles and one exclamation message.
    shrinking.keptBytes = 1'000'000;
    doc->reporter = &shrinking;
    const LoadResult result = loadModelFile(*doc, path);
    ASSERT_EQ(result.status, LoadStatus::Loaded) << path;
    EXPECT_TRUE(result.truncated) << path;
    EXPECT_GT(doc->triangleCount, 0) << path;
    ASSERT_EQ(shrinking.messages.size(), 1u) << path;
    EXPECT_EQ(shrinking.messages[0].text,
              "Die Datei endete beim Lesen vorzeitig (sie wurde währenddessen verkürzt oder ist "
              "nicht lesbar); das Modell enthält nur den gelesenen Teil:\r\n" +
                  path);
    EXPECT_EQ(shrinking.messages[0].caption, "Fehler beim Lesen der Datei");
    EXPECT_EQ(shrinking.messages[0].icon, MessageIcon::Exclamation);
  }
  // Puts the fixture's reporter back, so the store does not keep pointing at the local reporter of
  // the last pass, which no longer exists.
  doc->reporter = &reporter;
}

TEST_F(LoadPipeline, AsciiAndBinaryOfTheSameGeometryGiveTheSameStore) {
  std::vector<Facet> facets = test::cubeFacets(3);
  // The second cube, of size 1 moved 5.25 along X, does not touch the first of size 3, so the
  // model holds two meshes; its last facet is then flipped by swapping two corners.
  for (Facet& f : test::cubeFacets(1)) {  // a second, separate mesh with one flipped triangle
    for (auto& p : f.corners) p[0] += 5.25f;
    facets.push_back(f);
  }
  std::swap(facets.back().corners[1], facets.back().corners[2]);
  const std::string ascii = dir.file("a.stl");
  const std::string binary = dir.file("b.stl");
  test::writeAsciiStl(ascii, "m", facets);
  test::writeBinaryStl(binary, "m", facets);

  auto other = std::make_unique<CFaltrixDoc>();
  ASSERT_EQ(loadModelFile(*doc, ascii).status, LoadStatus::Loaded);
  ASSERT_EQ(loadModelFile(*other, binary).status, LoadStatus::Loaded);
  EXPECT_EQ(doc->meshCount, 2);
  EXPECT_EQ(doc->absoluteReversedNormalCount(), 1);
  // Both stores must give the same statistics list in the same order, compared value by value; the
  // list is rebuilt on every access.
  for (std::size_t i = 0; i < statisticsFields(*doc).size(); ++i) {
    EXPECT_EQ(statisticsFields(*doc)[i].value, statisticsFields(*other)[i].value) << i;
  }
  // Equal vertices and normals at each index show that both readers store the facets in the same
  // order with the same normals.
  for (int32_t t = 0; t < doc->triangleCount; ++t) {
    EXPECT_EQ(doc->triangleVertices[t], other->triangleVertices[t]) << t;
    EXPECT_EQ(doc->triangleNormals[t], other->triangleNormals[t]) << t;
  }
}

}  // namespace
}  // namespace faltrix

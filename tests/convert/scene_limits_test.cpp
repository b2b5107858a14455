// Input that exceeds the scene readers' tables, or refers to itself, ends in a defined way.
#include <gtest/gtest.h>

#include "convert/converter_registry.h"
#include "convert/scene_fixture.h"

namespace faltrix::test {
namespace {

// Concatenates count copies of text; a count of 0 or less gives an empty string.
std::string repeated(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

// structureFault says whether the first message must be the structure fault.
struct LimitCase {
  const char* what;
  const char* name;  // input file name
  std::string scene;
  unsigned facets;
  bool structureFault;
};

TEST(SceneLimits, EndInADefinedWay) {
  const std::string box = "Shape { geometry Box { } }";
  // Worked rows: a 1003-corner face (334 × 3 + 1) is dropped, and only the triangle after it gives
  // a facet. Two DEFs using each other give 6 × 12 = 72 facets. Nesting 1100 levels deep reports a
  // fault and writes 0 facets.
  const LimitCase cases[] = {
      {"USE inside the node it names", "in.iv", "DEF A Separator { Cube { } USE A }", 12, false},
      {"USE of each other", "in.iv",
       "DEF A Separator { Cube { } USE B } DEF B Separator { Cube { } USE A }", 6 * 12, false},
      {"VRML shape using its own transform", "in.wrl",
       "DEF T Transform { children [ " + box + " USE T ] }", 12, false},
      {"nesting deeper than 1000 levels", "in.iv",
       repeated("Separator { ", 1100) + "Cube { }" + repeated(" }", 1100), 0, true},
      {"more than 2000 matrices", "in.iv",
       repeated("Translation { translation 0.001 0 0 } ", 2100) + "Cube { }", 0, false},
      {"DEF name longer than 255 characters", "in.iv",
       "DEF " + std::string(300, 'n') + " Cube { } USE " + std::string(300, 'n'), 12, false},
      {"numVertices list over 1000 entries", "in.iv",
       "Coordinate3 { point [ 0 0 0 1 0 0 0 1 0 ] } FaceSet { numVertices [ " +
           repeated("0 ", 1001) + "] } Cube { }",
       0, false},
      {"face over 1000 corners dropped", "in.iv",
       "Coordinate3 { point [ 0 0 0 1 0 0 0 1 0 0 0 1 ] } IndexedFaceSet { coordIndex [ " +
           repeated("0 1 2 ", 334) + "3 -1 0 1 2 -1 ] }",
       1, false},
      {"face set beyond the points from its start index", "in.iv",
       "Coordinate3 { point [ 0 0 0 1 0 0 0 1 0 ] } FaceSet { startIndex 2 numVertices 3 }", 0,
       false},
      {"more than 1000 VRML transforms", "in.wrl",
       repeated("Transform { children [ ", 1001) + box + repeated(" ] }", 1001), 0, true},
      {"more than 1000 DEF entries", "in.iv",
       repeated("DEF X Cube { } ", 1001) + "DEF Y Cube { } USE X USE Y", 1002 * 12 + 12, false},
      {"Array nested deeper than 1000", "in.iv",
       repeated("Array { ", 1100) + "Cube { }" + repeated(" }", 1100), 0, true},
      {"cross section over 1000 points ends the shape", "in.wrl",
       "Shape { geometry Extrusion { crossSection [ " + repeated("1 0 ", 1001) + "] } } " + box, 12,
       false},
  };
  ScratchFolder folder;
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The file name chooses the header: Inventor for in.iv, VRML 97 for in.wrl.
    const std::string header =
        std::string(c.name) == "in.iv" ? kInventorHeader : std::string(kVrmlHeader);
    const ConversionRun run = convertText(folder, c.name, header + c.scene);
    // Every row must still give a valid STL file.
    EXPECT_EQ(run.stl.count, c.facets);
    EXPECT_TRUE(run.stl.valid);
    // Warnings for what was left out may come before the final message.
    ASSERT_FALSE(run.reporter.messages.empty());
    // The last message is always the one for a created file, so every row writes output.
    EXPECT_EQ(run.reporter.messages.back().caption, "Datei erzeugt");
    EXPECT_EQ(run.reporter.messages.front().text.starts_with("Datei besitzt fehlerhafte Struktur!"),
              c.structureFault);
  }
}

// DEF D0 <first>, then 40 DEFs each using the one before twice: 2^40 copies of the first.
std::string doublingDefs(const std::string& first, const std::string& group,
                         const std::string& children) {
  std::string scene = "DEF D0 " + first + "\n";
  for (int i = 1; i <= 40; ++i) {
    const std::string previous = "USE D" + std::to_string(i - 1);
    std::string body = children;
    body.replace(body.find('*'), 1, previous + " " + previous);
    scene += "DEF D" + std::to_string(i) + " " + group + " { " + body + " }\n";
  }
  return scene;
}

// A request whose facet and copy limits are both 1000, small enough to reach in a test.
ConversionRequest limitsOf1000() {
  // All other request fields keep their defaults.
  ConversionRequest limits;
  limits.sceneFacetLimit = 1000;
  limits.sceneCopyLimit = 1000;
  return limits;
}

// The messages of a scene stopped at the facet or the copy limit of 1000, before the file name.
constexpr const char* kFacetLimitStop =
    "Konvertierung abgebrochen: Datei ergibt mehr als 1000 Dreiecksfacetten!\r\n";
// Used by tests whose run ends at the copy limit, with the input file name appended.
constexpr const char* kCopyLimitStop =
    "Konvertierung abgebrochen: Datei ergibt mehr als 1000 Kopien (USE, Array, MultipleCopy)!\r\n";

TEST(SceneLimits, FilesThatMultiplyWithoutEndStopAtTheLimits) {
  const std::string facets = kFacetLimitStop;
  const std::string copies = kCopyLimitStop;
  // With a cube child, huge counts stop at the facet limit; without geometry they stop at the copy
  // limit instead.
  const struct {
    const char* what;
    const char* name;
    std::string scene;
    std::string message;  // the only message
  } cases[] = {
      {"Array of 2000000000 x 2000000000 cubes", "in.iv",
       "Array { numElements1 2000000000 numElements2 2000000000 Cube { } }", facets + "in.iv"},
      {"the same Array without a child", "in.iv",
       "Array { numElements1 2000000000 numElements2 2000000000 }", copies + "in.iv"},
      {"MultipleCopy inside an Array", "in.iv",
       "Array { numElements1 2000000000 MultipleCopy { matrix [ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ] "
       "} }",
       copies + "in.iv"},
      {"DEFs using the one before twice", "in.iv", doublingDefs("Cube { }", "Separator", "*"),
       facets + "in.iv"},
      {"the same with a transformation only", "in.iv",
       doublingDefs("Translation { translation 1 0 0 }", "Group", "*"), copies + "in.iv"},
      {"VRML 97 DEFs using the one before twice", "in.wrl",
       doublingDefs("Shape { geometry Box { } }", "Group", "children [ * ]"), facets + "in.wrl"},
      {"ElevationGrid of 20000000 x 2", "in.wrl",
       "Shape { geometry ElevationGrid { xDimension 20000000 zDimension 2 } }", facets + "in.wrl"},
  };
  ScratchFolder folder;
  const ConversionRequest limits = limitsOf1000();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string header =
        std::string(c.name) == "in.iv" ? kInventorHeader : std::string(kVrmlHeader);
    const ConversionRun run = convertText(folder, c.name, header + c.scene, limits);
    // The stop message is the only message, and no output file is left behind.
    EXPECT_EQ(run.texts(), std::vector<std::string>{c.message});
    EXPECT_FALSE(run.outputExists);
    EXPECT_FALSE(run.result.outputWritten);
  }
}

// A copy node is judged after its first copy: copies that would pass a limit are refused before
// they are made, with the message of the limit they would pass first; those that fit are made.
TEST(SceneLimits, CopyNodesAreRefusedFromTheirDeclaredCounts) {
  const std::string facets = std::string(kFacetLimitStop) + "in.iv";
  const std::string copies = std::string(kCopyLimitStop) + "in.iv";
  // The matrix field of a MultipleCopy with `count` identity matrices.
  const auto identities = [](int count) {
    // Each identity matrix is 16 values, a 4 × 4 matrix.
    return "matrix [ " + repeated("1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ", count) + "]";
  };
  // Gives exactly one facet per copy.
  const std::string triangle =
      "Coordinate3 { point [ 0 0 0 1 0 0 0 1 0 ] } IndexedFaceSet { coordIndex [ 0 1 2 -1 ] }";
  // Traced: 83 cubes make 83 × 12 = 996 facets, which is within 1000. With 84 cubes, 84 × 12 =
  // 1008 would pass the limit, so only the first copy's 12 facets are made. Nested 3 × 30 makes
  // the first outer copy's 30 × 12 = 360 facets before stopping.
  const struct {
    const char* what;
    std::string scene;
    unsigned facetsMade;  // written before the conversion ended
    std::string message;  // the only one; empty for a written output
  } cases[] = {
      {"83 cubes fit", "Array { numElements1 83 Cube { } }", 996, ""},
      {"84 cubes do not", "Array { numElements1 84 Cube { } }", 12, facets},
      {"2000000000 cubes in each direction",
       "Array { numElements1 2000000000 numElements2 2000000000 numElements3 2000000000 "
       "Cube { } }",
       12, facets},
      {"3 x 30 cubes, nested", "Array { numElements1 3 Array { numElements1 30 Cube { } } }", 360,
       facets},
      {"1000 empty copies fit", "Array { numElements1 1000 }", 0, ""},
      {"1001 do not", "Array { numElements1 1001 }", 0, copies},
      {"copies passed before facets",
       "Array { numElements1 600 MultipleCopy { " + identities(1) + " } " + triangle + " }", 1,
       copies},
      {"500 matrices of 2 cubes", "MultipleCopy { " + identities(500) + " Cube { } Cube { } }", 24,
       facets},
  };
  ScratchFolder folder;
  const ConversionRequest limits = limitsOf1000();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ConversionRun run = convertText(folder, "in.iv", kInventorHeader + c.scene, limits);
    // facetCount holds the facets made before the stop, even when no file is written.
    EXPECT_EQ(run.result.facetCount, c.facetsMade);
    if (c.message.empty()) {
      EXPECT_TRUE(run.result.outputWritten);
      EXPECT_EQ(run.stl.count, c.facetsMade);
    } else {
      EXPECT_EQ(run.texts(), std::vector<std::string>{c.message});
      EXPECT_FALSE(run.result.outputWritten);
    }
  }
}

TEST(SceneLimits, NegativeCopyCountIsAnError) {
  ScratchFolder folder;
  // Both -1 and the lowest int32 value must be refused.
  for (const char* count : {"-1", "-2147483648"}) {
    SCOPED_TRACE(count);
    const ConversionRun top = convertText(
        folder, "in.iv",
        kInventorHeader + std::string("Cube { } Array { numElements1 ") + count + " Cube { } }");
    // Pass 1 ends at the Array: what came before is written, and the fault is reported.
    EXPECT_EQ(top.stl.count, 12u);
    // Two messages are expected: the fault report and a second one.
    ASSERT_EQ(top.texts().size(), 2u);
    const std::string place = "\r\nLesen beendet bei Knoten „Array“ in Zeile 2";
    EXPECT_EQ(top.texts().front(), kStructureFault + place);
    const ConversionRun nested =
        convertText(folder, "in.iv",
                    kInventorHeader + std::string("Separator { Array { numElements2 ") + count +
                        " Cube { } } }");
    EXPECT_EQ(nested.texts().front(), kStructureFault + place);
    // Inside the Separator nothing comes before the Array, so nothing is written.
    EXPECT_EQ(nested.stl.count, 0u);
  }
}

// Copies by USE, which declares no count, are made one by one.
TEST(SceneLimits, LongWalkOfASmallFileShowsItsShareOfTheLimits) {
  ScratchFolder folder;
  ConversionRequest limits;
  // The copy limit is 2'000'000, so the doubled translations run long enough to report progress
  // steps.
  limits.sceneCopyLimit = 2'000'000;
  const ConversionRun run = convertText(
      folder, "in.iv",
      kInventorHeader + doublingDefs("Translation { translation 1 0 0 }", "Group", "*"), limits);
  // A small file shows only the writing phase, and that phase can be cancelled.
  EXPECT_EQ(run.reporter.progressTexts, std::vector<std::string>{"Erzeuge STL Datei ..."});
  EXPECT_TRUE(run.reporter.cancellable);
  const std::vector<int>& positions = run.reporter.positions;
  ASSERT_GE(positions.size(), 3u);
  EXPECT_EQ(positions[0], 0);
  EXPECT_EQ(positions[1], 50);  // the first million of two million copies
  EXPECT_EQ(positions.back(), 100);
  EXPECT_EQ(run.reporter.closed, 1);
}

TEST(SceneLimits, CancelEndsTheWalkAndWritesNothing) {
  ScratchFolder folder;
  // out.stl is filled with "old" beforehand to show that a cancelled run leaves it untouched.
  const std::string target = folder.write("out.stl", "old");
  ConversionRequest request{
      folder.write("in.iv", kInventorHeader + doublingDefs("Cube { }", "Separator", "*")), target};
  RecordingReporter reporter;
  // The reporter asks to cancel, which ends the 2^40-copy walk early.
  reporter.cancelling = true;
  // runConversion is called directly so the test can pass its own cancelling reporter.
  const ConversionResult result = runConversion(*converterForExtension("iv"), request, reporter);
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.outputWritten);
  EXPECT_TRUE(reporter.messages.empty());
  // Fewer than 10'000 facets shows the walk stopped long before finishing.
  EXPECT_LT(result.facetCount, 10'000u);
  EXPECT_EQ(readBytes(target), "old");
  // Only the two original files remain in the folder, with no other files left behind.
  EXPECT_EQ(fileNames(folder), (std::vector<std::string>{"in.iv", "out.stl"}));
}

}  // namespace
}  // namespace faltrix::test

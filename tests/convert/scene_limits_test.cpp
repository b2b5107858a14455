// Input that exceeds the scene readers' tables, or refers to itself, ends in a defined way.
#include <gtest/gtest.h>

#include "convert/scene_fixture.h"

namespace faltrix::test {
namespace {

std::string repeated(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

struct LimitCase {
  const char* what;
  const char* name;  // input file name
  std::string scene;
  unsigned facets;
  bool structureFault;
};

TEST(SceneLimits, EndInADefinedWay) {
  const std::string box = "Shape { geometry Box { } }";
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
    const std::string header =
        std::string(c.name) == "in.iv" ? kInventorHeader : std::string(kVrmlHeader);
    const ConversionRun run = convertText(folder, c.name, header + c.scene);
    EXPECT_EQ(run.stl.count, c.facets);
    EXPECT_TRUE(run.stl.valid);
    // Warnings for what was left out may come before the final message.
    ASSERT_FALSE(run.reporter.messages.empty());
    EXPECT_EQ(run.reporter.messages.back().caption, "Datei erzeugt");
    EXPECT_EQ(run.reporter.messages.front().text.starts_with("Datei besitzt fehlerhafte Struktur!"),
              c.structureFault);
  }
}

}  // namespace
}  // namespace faltrix::test

/*
 * Tests the Inventor scene reader through a whole conversion. Each test puts `kInventorHeader`
 * before a scene text, runs `convertText` in a `ScratchFolder`, and checks the STL facet count,
 * the extent of the facets, or the reporter's messages. The case tables cover shapes and their
 * parts, face-set nodes, DEF and USE, the copying nodes, groups that scope transforms, and faults
 * that stop the reading. Each table runs in one loop, with `SCOPED_TRACE` naming the failing case,
 * and every case in a test reuses the same folder.
 */
#include <gtest/gtest.h>

#include "convert/scene_fixture.h"

namespace faltrix::test {
namespace {

// A scene fragment paired with the number of STL facets it must produce.
struct SceneCase {
  const char* what;
  const char* scene;
  unsigned facets;
};

// A cube gives 12 facets, two per side, and nodes that add no geometry leave that count unchanged.
// The cone cases show 10 triangles for the sides and 10 for the bottom, and the top alone gives
// 10. So the cylinder's 40 fits 20 side triangles plus 10 for each cap. Counts that add up are
// sums over nodes: 25 is cube, triangle, cube, and 48 is four cubes from the 2 × 2 array. An index
// list without a closing -1 stops the walk, so even the Cube after it writes nothing.
TEST(InventorReader, WritesTheFacetsOfEachNode) {
  const SceneCase cases[] = {
      {"default cube", "Cube { }", 12},
      {"switch skipped with its children", "Switch { Cube { } } Cube { }", 12},
      {"skipped node with DEF", "DEF M Material { } Cube { } USE M", 12},
      {"sphere radius 1, tolerance 0.05", "Sphere { radius 1 }", 224},
      {"cone sides", "Cone { parts SIDES }", 10},
      {"cone sides and bottom", "Cone { parts (SIDES | BOTTOM) }", 20},
      {"cylinder", "Cylinder { }", 40},
      {"cylinder top", "Cylinder { parts TOP }", 10},
      {"index list of 3 entries ends the walk",
       "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] } IndexedFaceSet { coordIndex [ 0, 1, 2 ] } "
       "Cube { }",
       0},
      {"one triangle",
       "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] } "
       "IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }",
       1},
      {"closing repetition dropped",
       "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
       "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, 0, -1 ] }",
       2},
      {"leading corner cut off",
       "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 0 0 1, 0 0 2, 5 5 5 ] } "
       "IndexedFaceSet { coordIndex [ 5, 0, 1, 2, 0, -1 ] }",
       1},
      {"face set of two triangles",
       "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 0 0 1, 1 0 1, 0 1 1 ] } "
       "FaceSet { numVertices [ 3, 3 ] }",
       2},
      {"own vertex property",
       "FaceSet { vertexProperty VertexProperty { vertex [ 0 0 0, 1 0 0, 0 1 0 ] } }", 1},
      {"triangle strip",
       "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0, 0 2 0 ] } "
       "TriangleStripSet { numVertices 5 }",
       3},
      {"indexed fan",
       "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
       "IndexedTriangleFanSet { coordIndex [ 0, 1, 2, 3 ] }",
       2},
      {"triangle set",
       "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 0 0 1, 1 0 1, 0 1 1 ] } "
       "TriangleSet { numTriangles 2 }",
       2},
      {"quad mesh 3 × 2",
       "Coordinate3 { point [ 0 0 0, 1 0 0, 2 0 0, 0 1 0, 1 1 0, 2 1 0 ] } "
       "QuadMesh { verticesPerRow 3 verticesPerColumn 2 }",
       4},
      {"array of 2 × 2", "Array { numElements1 2 numElements2 2 Cube { } }", 48},
      {"multiple copy",
       "MultipleCopy { matrix [ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 "
       "1 0 0 0 0 1 0 0 0 0 1 0 5 0 0 1 ] Cube { } }",
       24},
      {"unknown node with braces", "Foo { bar 1 } Cube { }", 12},
      {"single value before the vertices",
       "Cube { } FaceSet { vertexProperty VertexProperty { normal 0 0 1 "
       "vertex [ 0 0 0, 1 0 0, 1 1 0 ] } } Cube { }",
       25},
      {"single hexadecimal value before the brace",
       "FaceSet { vertexProperty VertexProperty { vertex [ 0 0 0, 1 0 0, 1 1 0 ] "
       "orderedRGBA 0xff0033ff } } Cube { }",
       13},
      {"lists before the vertices and before the brace",
       "FaceSet { vertexProperty VertexProperty { normal [ 0 0 1, 0 0 1 ] "
       "vertex [ 0 0 0, 1 0 0, 1 1 0 ] texCoord [ 0 0, 1 0 ] } } Cube { }",
       13},
      {"field connection to an engine",
       "RotationXYZ { axis Z angle 0 = ElapsedTime { speed 2 } . timeOut } Cube { }", 12},
      {"field connection to a node used again",
       "DEF T ElapsedTime { } RotationXYZ { axis Z angle 0 = USE T.timeOut } Cube { }", 12},
  };
  ScratchFolder folder;
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ConversionRun run = convertText(folder, "in.iv", kInventorHeader + std::string(c.scene));
    // The zero-facet cases expect two messages here, because the reader also warns when nothing
    // was written.
    EXPECT_EQ(run.stl.count, c.facets);
    EXPECT_TRUE(run.stl.valid);
    // The final message alone, after a warning when no facet was written.
    EXPECT_EQ(run.reporter.messages.size(), c.facets == 0 ? 2u : 1u);
  }
}

// One Separator defines the unit cube and three reuse it, so there are four cubes, 48 facets. The
// USE of an undefined name adds none. Each Separator keeps its translation to its own USE, so the
// cubes sit at x 0, 10 and 20 and at y 30, giving extents -0.5 to 20.5 in x and up to 30.5 in y.
TEST(InventorReader, DefOnceUseThreeTimesUnderOtherTransforms) {
  ScratchFolder folder;
  const ConversionRun run = convertText(folder, "in.iv", std::string(kInventorHeader) + R"(
    Separator { DEF B Cube { width 1 height 1 depth 1 } }
    Separator { Translation { translation 10 0 0 } USE B }
    Separator { Translation { translation 20 0 0 } USE B }
    Separator { Translation { translation 0 30 0 } USE B }
    USE NEVER_DEFINED
  )");
  EXPECT_EQ(run.stl.count, 48u);
  const Extent e = extentOf(run.stl);
  EXPECT_FLOAT_EQ(e.min[0], -0.5f);
  EXPECT_FLOAT_EQ(e.max[0], 20.5f);
  EXPECT_FLOAT_EQ(e.max[1], 30.5f);
}

// Three copies 2 apart, centred on the origin, sit at x = -2, 0 and 2. The cube's half width of
// 0.1 then gives -2.1 to 2.1, and 3 × 12 = 36 facets. The y maximum is the translation 1 plus the
// half height 0.1.
TEST(InventorReader, ArrayCentredOnItsOrigin) {
  ScratchFolder folder;
  const ConversionRun run = convertText(
      folder, "in.iv",
      std::string(kInventorHeader) +
          "Array { numElements1 3 separation1 2 0 0 origin CENTER "
          "Translation { translation 0 1 0 } Cube { width 0.2 height 0.2 depth 0.2 } }");
  EXPECT_EQ(run.stl.count, 36u);
  const Extent e = extentOf(run.stl);
  EXPECT_FLOAT_EQ(e.min[0], -2.1f);
  EXPECT_FLOAT_EQ(e.max[0], 2.1f);
  // The translation among the children applies once per copy, not once more with every copy.
  EXPECT_FLOAT_EQ(e.max[1], 1.1f);
}

// Separator and TransformSeparator restore the transform after their children, and ResetTransform
// clears it, so those cases keep the plain cube's maximum x of 1. Group does not restore it, so
// the 5 leaks out and gives 6. A quarter turn about Z lays the cube's width of 4 along y, so x
// only reaches half the 0.5 height. A scale of 2 with a shift of 1 gives 3. The matrix carries its
// translation in the fourth row, so 7 + 1 = 8.
TEST(InventorReader, GroupsScopeTransformations) {
  struct Case {
    const char* scene;
    float maxX;
  };
  const Case cases[] = {
      {"Separator { Translation { translation 5 0 0 } Cube { } } Cube { }", 6},
      {"Separator { Translation { translation 5 0 0 } } Cube { }", 1},
      {"Group { Translation { translation 5 0 0 } } Cube { }", 6},
      {"Translation { translation 5 0 0 } TransformSeparator { Cube { } }", 1},
      {"Translation { translation 5 0 0 } ResetTransform { whatToReset TRANSFORM } Cube { }", 1},
      {"RotationXYZ { axis Z angle 1.5707963267948966 } Cube { width 4 height 0.5 depth 0.5 }",
       0.25},
      {"Transform { translation 1 0 0 scaleFactor 2 2 2 } Cube { }", 3},
      {"MatrixTransform { matrix 1 0 0 0 0 1 0 0 0 0 1 0 7 0 0 1 } Cube { }", 8},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const ConversionRun run = convertText(folder, "in.iv", kInventorHeader + std::string(c.scene));
    // A tolerance rather than exact equality, since the quarter turn leaves rounding in the
    // rotated coordinates.
    EXPECT_NEAR(extentOf(run.stl).max[0], c.maxX, 1e-5);
  }
}

// Every structure message names the node and the line where the reading stopped, in either pass.
TEST(InventorReader, StructureFaults) {
  // The common start of the message for a field or index fault. The cases add the node's name and
  // the line where reading stopped.
  const std::string stopped = std::string(kStructureFault) + "\r\nLesen beendet bei Knoten ";
  struct Case {
    const char* scene;
    unsigned facets;
    std::string message;
  };
  // In the first case the first Cube is already written, and the bad field in the second stops
  // everything after it, so 12 facets remain. In the last case point index 5 lies outside a single
  // point, and the fault stops the reading, so neither the face set nor the Cube after it writes a
  // facet.
  const Case cases[] = {
      {"Cube { } Cube { colour 1 } Cube { }", 12,  // a field error at the top level
       stopped + "„Cube“ in Zeile 2"},
      {"Separator { Cube { }", 0,  // a brace too many
       std::string(kStructureFault) + "\r\nLesen beendet am Dateiende in Zeile 2: Knoten "
                                      "„Separator“ aus Zeile 2 ist nicht geschlossen"},
      {"Separator {\n Cube {\n colour 1 } }", 0,  // a field error inside a group
       stopped + "„Cube“ in Zeile 4"},
      {"Separator { Coordinate3 { point [ 0 0 0 ] }\n"  // an index outside the points
       "IndexedFaceSet { coordIndex [ 0, 0, 5, -1 ] } } Cube { }",
       0, stopped + "„IndexedFaceSet“ in Zeile 3"},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const ConversionRun run = convertText(folder, "in.iv", kInventorHeader + std::string(c.scene));
    EXPECT_EQ(run.stl.count, c.facets);
    // Guards the index below and proves a second message, the final one, follows the fault.
    ASSERT_GE(run.reporter.messages.size(), 2u);
    EXPECT_EQ(run.reporter.messages[0].text, c.message);
    EXPECT_TRUE(run.result.finalMessage.has_value());
  }
}

}  // namespace
}  // namespace faltrix::test

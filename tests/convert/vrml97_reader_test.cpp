#include <gtest/gtest.h>
#include <zlib.h>

#include "convert/converter_registry.h"
#include "convert/scene_fixture.h"

namespace faltrix::test {
namespace {

constexpr char kRefused[] = "Datei besitzt fehlerhafte Struktur!\r\nin.wrl";

struct SceneCase {
  const char* what;
  const char* scene;
  unsigned facets;
};

TEST(Vrml97Reader, WritesTheGeometryOfShapes) {
  const SceneCase cases[] = {
      {"default box", "Shape { geometry Box { } }", 12},
      {"appearance skipped",
       "Shape { appearance Appearance { material Material { } } "
       "geometry Sphere { radius 1 } }",
       224},
      {"cylinder without top", "Shape { geometry Cylinder { top FALSE } }", 30},
      {"cylinder with side TRUE", "Shape { geometry Cylinder { side TRUE } }", 40},
      {"cone", "Shape { geometry Cone { bottom FALSE } }", 10},
      {"indexed face set",
       "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, "
       "1 0 0, 1 1 0, 0 1 0 ] } coordIndex [ 0 1 2 3 -1 ] solid FALSE } }",
       2},
      {"coordinates used from an earlier face set",
       "Shape { geometry IndexedFaceSet { coord DEF C Coordinate { point [ 0 0 0, 1 0 0, 0 1 0, "
       "0 0 1 ] } coordIndex [ 0 1 2 -1 ] } } "
       "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 9 9 9 ] } coord USE C "
       "coordIndex [ 0 1 3 -1 ] } }",
       2},
      {"geometry used again", "Shape { geometry DEF G Box { } } Shape { geometry USE G }", 24},
      {"geometry node on its own writes nothing", "Shape { geometry DEF G Box { } } USE G", 12},
      {"shape used again",
       "DEF S Shape { geometry Box { } } Transform { translation 3 0 0 "
       "children [ USE S ] }",
       24},
      {"extrusion without caps", "Shape { geometry Extrusion { beginCap FALSE endCap FALSE } }", 8},
      {"skipped nodes",
       "Viewpoint { position 0 0 10 } WorldInfo { info [ \"x\" ] } "
       "Shape { geometry Box { } }",
       12},
  };
  ScratchFolder folder;
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ConversionRun run = convertText(folder, "in.wrl", kVrmlHeader + std::string(c.scene));
    EXPECT_EQ(run.stl.count, c.facets);
    EXPECT_EQ(run.reporter.messages.size(), 1u);
  }
}

TEST(Vrml97Reader, RefusedNodesWriteNoFacet) {
  const char* const scenes[] = {
      "Switch { choice [ Shape { geometry Box { } } ] }",
      "Shape { geometry Box { } } ROUTE A.x TO B.y",
      "PROTO P [ ] { Group { } } Shape { geometry Box { } }",
      "Transform { children [ Shape { geometry Box { } } Script { } ] }",
      "DEF T TimeSensor { } Shape { geometry Box { } }",
      "Transform { children [ Shape { geometry Box { } } ]",  // a brace too many
  };
  ScratchFolder folder;
  for (const char* scene : scenes) {
    SCOPED_TRACE(scene);
    const ConversionRun run = convertText(folder, "in.wrl", kVrmlHeader + std::string(scene));
    EXPECT_TRUE(run.outputExists);
    EXPECT_EQ(run.stl.count, 0u);
    ASSERT_EQ(run.reporter.messages.size(), 2u);
    EXPECT_EQ(run.reporter.messages[0].text, kRefused);
    EXPECT_TRUE(run.result.finalMessage.has_value());
  }
}

// A shape ended by a limit is reported with a warning, as is a structure error at the top level,
// which keeps the shapes before it.
TEST(Vrml97Reader, ReportsWhatItLeavesOut) {
  const struct {
    const char* what;
    const char* scene;
    unsigned facets;
    std::string warning;
  } cases[] = {
      {"index outside the points ends the shape",
       "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] } "
       "coordIndex [ 0 1 2 -1 0 1 9 -1 ] } } Shape { geometry Box { } }",
       13,
       "Warnung: nicht alle Geometrie konvertiert in Datei:\r\nin.wrl\r\n"
       "1 Formen an einem Punktindex außerhalb der Punktliste abgebrochen"},
      {"structure error at the top level",
       "Shape{geometry Box{}}  Shape{geometry Box{size 1 1 x}}  Shape{geometry Sphere{}}", 12,
       kRefused},
      {"no shape", "WorldInfo { }", 0,
       "Warnung: keine Dreiecksfacette gefunden in Datei:\r\nin.wrl"},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ConversionRun run = convertText(folder, "in.wrl", kVrmlHeader + std::string(c.scene));
    EXPECT_EQ(run.stl.count, c.facets);
    ASSERT_EQ(run.reporter.messages.size(), 2u);
    EXPECT_EQ(run.reporter.messages[0].text, c.warning);
    EXPECT_TRUE(run.result.formatMessageShown);
  }
}

TEST(Vrml97Reader, ReadsGzipCompressedFilesOfAnyName) {
  const std::string scene = kVrmlHeader + std::string("Shape { geometry Box { } }\n");
  ScratchFolder folder;
  for (const char* name : {"in.wrl.gz", "in.wrz", "in.wrl"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.path(name);
    gzFile file = gzopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    gzwrite(file, scene.data(), static_cast<unsigned>(scene.size()));
    gzclose(file);
    ConversionRun run;
    run.result = runConversion(*converterForPath(path),
                               ConversionRequest{path, folder.path("out.stl")}, run.reporter);
    EXPECT_EQ(readStl(folder.path("out.stl")).count, 12u);
    EXPECT_FALSE(run.result.formatMessageShown);
  }
}

TEST(Vrml97Reader, DefaultBoxInATranslatedTransform) {
  ScratchFolder folder;
  const ConversionRun run = convertText(folder, "in.wrl", std::string(kVrmlHeader) + R"(
    Transform { translation 1 0 0 children [ Shape { geometry Box { } } ] }
    Shape { geometry Box { size 0.5 0.5 0.5 } })");
  EXPECT_EQ(run.stl.count, 24u);
  const Extent e = extentOf(run.stl);
  EXPECT_EQ(e.min, (std::array<float, 3>{-0.25f, -1, -1}));
  EXPECT_EQ(e.max, (std::array<float, 3>{2, 1, 1}));
}

TEST(Vrml97Reader, FlatElevationGridFacesUp) {
  ScratchFolder folder;
  const ConversionRun run =
      convertText(folder, "in.wrl",
                  std::string(kVrmlHeader) +
                      "Shape { geometry ElevationGrid { xDimension 3 zDimension 3 "
                      "height [ 0 0 0 0 0 0 0 0 0 ] } }");
  ASSERT_EQ(run.stl.count, 8u);
  for (const StlFacet& facet : run.stl.facets)
    EXPECT_EQ(facet.normal, (std::array<float, 3>{0, 1, 0}));
  const Extent e = extentOf(run.stl);
  EXPECT_EQ(e.max, (std::array<float, 3>{2, 0, 2}));
}

TEST(Vrml97Reader, StraightExtrusionIsABoxSideWithCaps) {
  ScratchFolder folder;
  const ConversionRun run = convertText(
      folder, "in.wrl",
      std::string(kVrmlHeader) +
          "Shape { geometry Extrusion { spine [ 0 0 0, 0 1 0 ] crossSection [ 1 1, 1 -1, -1 -1, "
          "-1 1, 1 1 ] } }");
  ASSERT_EQ(run.stl.count, 12u);
  int up = 0, down = 0, sideways = 0;
  for (const StlFacet& facet : run.stl.facets) {
    const float y = facet.normal[1];
    (y > 0.5f ? up : y < -0.5f ? down : sideways)++;
  }
  // Side facets face outwards, the end cap up and the begin cap down.
  EXPECT_EQ(sideways, 8);
  EXPECT_EQ(up, 2);
  EXPECT_EQ(down, 2);
  const Extent e = extentOf(run.stl);
  EXPECT_EQ(e.min, (std::array<float, 3>{-1, 0, -1}));
  EXPECT_EQ(e.max, (std::array<float, 3>{1, 1, 1}));
}

TEST(Vrml97Reader, BentExtrusionFollowsItsSpine) {
  ScratchFolder folder;
  const ConversionRun run =
      convertText(folder, "in.wrl",
                  std::string(kVrmlHeader) +
                      "Shape { geometry Extrusion { spine [ 0 0 0, 0 2 0, 2 2 0 ] "
                      "crossSection [ 0.5 0.5, 0.5 -0.5, -0.5 -0.5, -0.5 0.5, 0.5 0.5 ] } }");
  EXPECT_EQ(run.stl.count, 2u * 8 + 4);
  const Extent e = extentOf(run.stl);
  EXPECT_NEAR(e.max[0], 2, 1e-5);
  EXPECT_NEAR(e.min[1], 0, 1e-5);
}

}  // namespace
}  // namespace faltrix::test

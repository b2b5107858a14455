/*
 * Tests the VRML97 reader through the converter registry. Each scene is written behind the VRML
 * header, converted to an STL, and checked by facet count, extent, normals and the exact reported
 * texts. Results are also checked for the flags partial, outputWritten and formatMessageShown. The
 * cases cover shapes and primitives, DEF/USE reuse, refused nodes with the line where reading
 * stopped, and nodes without geometry passed over with one warning. They also cover limits that
 * end a shape, gzip input and the geometry of grids and extrusions.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "convert/converter_registry.h"
#include "convert/scene_fixture.h"

namespace faltrix::test {
namespace {

// The file name in this message is fixed, so it matches only scenes converted as "in.wrl".
constexpr char kRefused[] = "Datei besitzt fehlerhafte Struktur!\r\nin.wrl";

struct SceneCase {
  const char* what;
  const char* scene;
  unsigned facets;
};

// A box gives 12 facets, two per side; the cylinder counts imply each cap adds 10, as 40 for the
// whole cylinder and 30 without its top.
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
    // The single message is the final count of written facets; none of these cases adds a warning.
    EXPECT_EQ(run.reporter.messages.size(), 1u);
  }
}

// Prototypes and the groups that show only some children are refused; the message names the node
// and the line where the reading stopped.
TEST(Vrml97Reader, RefusedNodesWriteNoFacetAndSayWhere) {
  // Each message names the node at which reading stopped and the line of that node.
  const std::string stopped = std::string(kRefused) + "\r\nLesen beendet bei Knoten ";
  const struct {
    const char* scene;  // from line 2 on
    std::string place;
  } cases[] = {
      {"Switch { choice [ Shape { geometry Box { } } ] }", stopped + "„Switch“ in Zeile 2"},
      {"Shape { geometry Box { } }\nPROTO P [ ] { Group { } } Shape { geometry Box { } }",
       stopped + "„PROTO“ in Zeile 3"},
      {"Transform { children [\n\n LOD { level [ ] } ] }", stopped + "„LOD“ in Zeile 4"},
      {"Billboard { children [ Shape { geometry Box { } } ] }", stopped + "„Billboard“ in Zeile 2"},
      {"EXTERNPROTO E [ ] \"e.wrl\"", stopped + "„EXTERNPROTO“ in Zeile 2"},
      {"Transform { children [\nShape { geometry Box { size 1 1 x } } ] }",
       stopped + "„Box“ in Zeile 3"},
      {"Group { children [\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 "
       "x ] } } } ] }",
       stopped + "„Coordinate“ in Zeile 3"},
      {"Transform { children [ Shape { geometry Box { } } ]\n",
       std::string(kRefused) + "\r\nLesen beendet am Dateiende in Zeile 3: Knoten „Transform“ aus "
                               "Zeile 2 ist nicht geschlossen"},
      {"Shape { geometry Box { } }\n# a brace too many\n}",
       std::string(kRefused) + "\r\nÜberzählige „}“ in Zeile 4"},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    const ConversionRun run = convertText(folder, "in.wrl", kVrmlHeader + std::string(c.scene));
    EXPECT_TRUE(run.outputExists);
    // The output file is written even though it holds no facet.
    EXPECT_EQ(run.stl.count, 0u);
    ASSERT_EQ(run.reporter.messages.size(), 2u);  // the fault and the count
    EXPECT_EQ(run.reporter.messages[0].text, c.place);
    EXPECT_TRUE(run.result.finalMessage.has_value());
  }
}

// Animation, interaction and sound carry no geometry: they are passed over with one warning that
// names them, and the shapes around them are converted; "Anchor" and "Collision" group their
// children, the collision proxy is not drawn.
TEST(Vrml97Reader, PassesOverNodesWithoutGeometry) {
  // The names of the skipped node types follow this text after a line end, in one warning.
  const std::string warning =
      "Warnung: Knoten ohne Geometrie (Animation, Sensoren, Skripte, Klang) nicht konvertiert in "
      "Datei:\r\nin.wrl\r\n";
  const struct {
    const char* scene;
    unsigned facets;
    std::string names;  // empty: no warning
  } cases[] = {
      {"Shape { geometry Box { } } ROUTE A.x TO B.y", 12, "ROUTE"},
      {"Transform { children [ Shape { geometry Box { } } Script { url \"s.js\" } ] }", 12,
       "Script"},
      {"DEF T TimeSensor { loop TRUE } Shape { geometry Box { } } DEF T Shape { }", 12,
       "TimeSensor"},
      {"Sound { source AudioClip { url \"a.wav\" } } DEF P ProximitySensor { size 1 1 1 } "
       "Shape { geometry Box { } } TouchSensor { }",
       12, "ProximitySensor, Sound, TouchSensor"},
      {"Anchor { url \"x.wrl\" children [ Shape { geometry Box { } } ] }", 12, ""},
      {"Collision { collide TRUE proxy Shape { geometry Box { size 9 9 9 } } children [ Shape { "
       "geometry Box { } } ] }",
       12, ""},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    const ConversionRun run = convertText(folder, "in.wrl", kVrmlHeader + std::string(c.scene));
    EXPECT_EQ(run.stl.count, c.facets);
    std::vector<std::string> texts = run.texts();
    ASSERT_FALSE(texts.empty());
    texts.pop_back();  // the final message
    EXPECT_EQ(texts, c.names.empty() ? std::vector<std::string>{}
                                     : std::vector<std::string>{warning + c.names});
    // Passing over nodes without geometry does not mark the result as partial.
    EXPECT_FALSE(run.result.partial);
  }
}

// An exporter's file of an animated arm: three links of one DEF'd shape, a copy under an "Anchor"
// and one under a "Collision", with interpolators, a clock, a script and the routes between them.
TEST(Vrml97Reader, ConvertsTheGeometryOfAnAnimatedScene) {
  // The three IndexedFaceSet cubes share the corners 0..1; the interpolators, clock, script and
  // routes only animate fields and add no geometry.
  const std::string scene = R"(#VRML V2.0 utf8
# Exported scene: arm with a two-second swing
WorldInfo { title "Arm" info [ "exported by a modeller" ] }
NavigationInfo { type [ "EXAMINE", "ANY" ] }
Viewpoint { position 0 1.5 8 description "Front" }
DEF Arm Transform {
  children [
    DEF Base Transform {
      children [
        Shape {
          appearance Appearance { material Material { diffuseColor 0.8 0.2 0.2 } }
          geometry IndexedFaceSet {
            coord DEF Corners Coordinate {
              point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 0 0 1, 1 0 1, 1 1 1, 0 1 1 ]
            }
            coordIndex [ 0 3 2 1 -1, 4 5 6 7 -1, 0 1 5 4 -1,
                         1 2 6 5 -1, 2 3 7 6 -1, 3 0 4 7 -1 ]
            solid TRUE
          }
        }
      ]
    }
    DEF Upper Transform {
      translation 0 1 0
      rotation 0 0 1 0
      children [
        DEF Link Shape {
          appearance Appearance { material Material { } }
          geometry IndexedFaceSet {
            coord USE Corners
            coordIndex [ 0 3 2 -1, 0 2 1 -1, 4 5 6 -1, 4 6 7 -1, 0 1 5 -1, 0 5 4 -1,
                         1 2 6 -1, 1 6 5 -1, 2 3 7 -1, 2 7 6 -1, 3 0 4 -1, 3 4 7 -1 ]
          }
        }
        DEF UpperSwing OrientationInterpolator {
          key [ 0, 0.5, 1 ]
          keyValue [ 0 0 1 0, 0 0 1 0.5, 0 0 1 0 ]
        }
      ]
    }
    DEF Lower Transform { translation 0 2 0 children [ USE Link ] }
    Anchor {
      url "arm.html"
      description "Arm"
      children [ Transform { translation 3 0 0 children [ USE Link ] } ]
    }
    Collision {
      collide TRUE
      proxy Shape { geometry Box { size 40 40 40 } }
      children [ Transform { translation -3 0 0 children [ USE Link ] } ]
    }
  ]
}
DEF Clock TimeSensor { cycleInterval 2 loop TRUE }
DEF Lift PositionInterpolator { key [ 0 1 ] keyValue [ 0 2 0, 0 2.5 0 ] }
DEF Swing Script {
  eventIn SFFloat fraction
  eventOut SFRotation turn
  url "javascript: function fraction(f) { turn = new SFRotation(0, 0, 1, f); }"
}
ROUTE Clock.fraction_changed TO UpperSwing.set_fraction
ROUTE UpperSwing.value_changed TO Upper.set_rotation
ROUTE Clock.fraction_changed TO Lift.set_fraction
ROUTE Lift.value_changed TO Lower.set_translation
)";
  ScratchFolder folder;
  const ConversionRun run = convertText(folder, "arm.wrl", scene);
  EXPECT_EQ(run.stl.count, 60u);  // five cubes of 12 facets; the proxy box is not among them
  const Extent e = extentOf(run.stl);
  // Worked extent: the base cube spans 0..1, Upper moves a copy to y 1..2 and Lower to y 2..3, so
  // the top is 3. The Anchor copy at x +3 reaches x 4, and the Collision copy at x -3 starts at
  // -3. The unapplied interpolator values leave Lower at y 2.
  EXPECT_EQ(e.min, (std::array<float, 3>{-3, 0, 0}));
  EXPECT_EQ(e.max, (std::array<float, 3>{4, 3, 1}));
  // The warning again lists all skipped types sorted, and the final message names the full output
  // path.
  EXPECT_EQ(run.texts(),
            (std::vector<std::string>{
                "Warnung: Knoten ohne Geometrie (Animation, Sensoren, Skripte, Klang) nicht "
                "konvertiert in Datei:\r\narm.wrl\r\nOrientationInterpolator, "
                "PositionInterpolator, ROUTE, Script, TimeSensor",
                "60 Dreiecksfacetten geschrieben in Datei:\r\n" + folder.path("out.stl")}));
  EXPECT_TRUE(run.result.outputWritten);
  EXPECT_FALSE(run.result.partial);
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
       std::string(kRefused) + "\r\nLesen beendet bei Knoten „Box“ in Zeile 2"},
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
    // All three outcomes show a format message, unlike the clean gzip runs below.
    EXPECT_TRUE(run.result.formatMessageShown);
  }
}

TEST(Vrml97Reader, ReadsGzipCompressedFilesOfAnyName) {
  const std::string scene = kVrmlHeader + std::string("Shape { geometry Box { } }\n");
  ScratchFolder folder;
  for (const char* name : {"in.wrl.gz", "in.wrz", "in.wrl"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.path(name);
    // The scene is written gzip-compressed under each name, including plain ".wrl", so the reader
    // must recognise compression by the content.
    gzFile file = gzopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    gzwrite(file, scene.data(), static_cast<unsigned>(scene.size()));
    gzclose(file);
    ConversionRun run;
    // runConversion is called directly because convertText would write the text uncompressed.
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
  // A default box is 2 wide and centred, so translated by 1 it spans x 0..2. The 0.5 box adds x
  // down to -0.25, while y and z keep the big box's -1..1.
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
  // A 3 by 3 grid has 2 by 2 cells of two triangles each, 8 facets; with spacing 1 the grid
  // reaches x and z 2, and all heights 0 make every normal point along +y.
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
  // The closed square section has 4 sides, giving 8 side facets, and each cap adds 2 triangles, so
  // 8 + 4 = 12.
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
  // Three spine points give two segments of 8 side facets each, plus 4 cap facets.
  EXPECT_EQ(run.stl.count, 2u * 8 + 4);
  const Extent e = extentOf(run.stl);
  // The bend rotates the cross sections, so the extents are compared within 1e-5 rather than
  // exactly.
  EXPECT_NEAR(e.max[0], 2, 1e-5);
  EXPECT_NEAR(e.min[1], 0, 1e-5);
}

}  // namespace
}  // namespace faltrix::test

/*
 * Tests the OBJ converter end to end. Each case compares the complete list of reporter messages,
 * the STL's validity and facet count, and the result flags. A face of n corners yields n - 2
 * facets. Negative indices count back from the vertices read so far. A face is cut at the first
 * index that names no vertex, and the cut faces are counted in one warning. Further tests check
 * the 1000-corner limit and that facet corners keep the face's order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "convert/conversion_fixture.h"

namespace faltrix::test {
namespace {

// Four vertices of the unit square in the plane z = 0, numbered 1 to 4.
const std::string kSquare = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
const std::string kNoFacetWarning = "Warnung: keine Dreiecksfacette gefunden in Datei:\r\nin.obj";

// A face cut at a vertex number that names no vertex read so far is reported, never dropped
// silently.
TEST(ObjConverter, ReadsPositionsAndFacesOnly) {
  const struct {
    const char* name;
    std::string content;
    std::uint32_t facets;
    int badIndexFaces;  // faces cut at a vertex number outside the vertices
  } cases[] = {
      {"triangle", kSquare + "f 1 2 3\n", 1, 0},
      {"quadrilateral", kSquare + "f 1 2 3 4\n", 2, 0},
      {"vertex/texture/normal", kSquare + "vt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1 4//1\n", 2, 0},
      {"two faces on one line", kSquare + "f 1 2 3 f 1 3 4\n", 2, 0},
      {"upper-case commands", "V 0 0 0\nV 1 0 0\nV 0 1 0\nF 1 2 3\n", 1, 0},
      {"relative indices", kSquare + "f -4 -3 -2 -1\nf 1 -3 -2\n", 3, 0},
      {"relative to the vertices read so far", kSquare + "f -1 -2 -3\nv 5 5 5\nf 1 2 -1\n", 2, 0},
      {"relative index before the first vertex ends the face", kSquare + "f 1 2 -5 3\n", 0, 1},
      {"index beyond the vertices", kSquare + "f 1 2 3 9 4\n", 1, 1},
      {"index 0", kSquare + "f 1 2 3\nf 0 1 2\nf 2 3 0\n", 1, 2},
      {"vertex defined after the face", "v 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0\n", 0, 1},
      {"group named f", kSquare + "g f 1 2 3\n", 1, 0},
      {"comments, groups, materials", "# c\n" + kSquare + "usemtl red\ng a\ns 1\nf 1 2 3 # x\n", 1,
       0},
      {"end of file inside a vertex", kSquare + "f 1 2 3\nv 1 2", 1, 0},
      {"no faces", kSquare, 0, 0},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ConversionRun run = convertText(folder, "in.obj", c.content);
    std::vector<std::string> texts;
    // The cut-face warning replaces the no-facet warning, as in the late-vertex case with zero
    // facets. The count of written facets is always the last message.
    if (c.badIndexFaces > 0) {
      texts.push_back("Warnung: nicht alle Geometrie konvertiert in Datei:\r\nin.obj\r\n" +
                      std::to_string(c.badIndexFaces) +
                      " Flächen an einem Punktindex außerhalb der Punktliste abgebrochen");
    } else if (c.facets == 0) {
      texts.push_back(kNoFacetWarning);
    }
    texts.push_back(std::to_string(c.facets) + " Dreiecksfacetten geschrieben in Datei:\r\n" +
                    folder.path("out.stl"));
    EXPECT_EQ(run.texts(), texts);
    EXPECT_TRUE(run.stl.valid);
    EXPECT_EQ(run.stl.count, c.facets);
    EXPECT_TRUE(run.result.outputWritten);
    EXPECT_EQ(run.result.formatMessageShown, c.facets == 0 || c.badIndexFaces > 0);
  }
}

// 1001 vertices around a unit circle and one face using all of them. The face is cut to 1000
// corners, so the fan gives 1000 - 2 = 998 facets and one shortened face is reported.
TEST(ObjConverter, CutsFacesAfterAThousandCorners) {
  std::string content;
  for (int i = 0; i < 1001; ++i) {
    const double angle = 2 * std::numbers::pi * i / 1001;
    content +=
        "v " + std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " 0\n";
  }
  content += "f";
  for (int i = 1; i <= 1001; ++i) content.append(" ").append(std::to_string(i));
  ScratchFolder folder;
  const ConversionRun run = convertText(folder, "in.obj", content + "\n");
  EXPECT_EQ(run.stl.count, 998u);
  ASSERT_EQ(run.reporter.messages.size(), 2u);
  EXPECT_EQ(run.reporter.messages[0].text,
            "Warnung: nicht alle Geometrie konvertiert in Datei:\r\nin.obj\r\n"
            "1 Flächen mit mehr als 1000 Ecken gekürzt oder ausgelassen");
  EXPECT_TRUE(run.result.formatMessageShown);
}

// Corners follow the face as written: 3, 1, 2 give (1,1,0), (0,0,0), (1,0,0). Texture index 7 is
// ignored even though no `vt` line exists.
TEST(ObjConverter, FacetCornersFollowTheFace) {
  ScratchFolder folder;
  const ConversionRun run = convertText(folder, "in.obj", kSquare + "f 3/7 1/7 2/7\n");
  ASSERT_EQ(run.stl.facets.size(), 1u);
  EXPECT_EQ(run.stl.facets[0].corners[0], (std::array<float, 3>{1, 1, 0}));
  EXPECT_EQ(run.stl.facets[0].corners[1], (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(run.stl.facets[0].corners[2], (std::array<float, 3>{1, 0, 0}));
}

}  // namespace
}  // namespace faltrix::test

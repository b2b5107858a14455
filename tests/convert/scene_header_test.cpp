/*
 * Checks Inventor and VRML header lines through convertText: accepted headers, refused ones with
 * their single error message and no output file, the VRML version choosing between the Inventor
 * and VRML 97 readers, and the final message after a cube.
 */
#include <gtest/gtest.h>

#include "convert/scene_fixture.h"

namespace faltrix::test {
namespace {

// message is the expected error text, or nullptr for an accepted header.
struct HeaderCase {
  const char* name;
  const char* header;
  const char* message;  // nullptr: accepted
};

TEST(SceneHeader, RefusesWrongHeadersWithoutOutput) {
  // Inventor headers are case-sensitive and need "ascii"; VRML V1.0 needs "ascii" and V2.0 needs
  // "utf8".
  const HeaderCase cases[] = {
      {"in.iv", "#Inventor V2.1 ascii", nullptr},
      {"in.iv", "#Inventor V2.1 binary", "Datei besitzt kein ASCII Format:\nin.iv"},
      {"in.iv", "#Inventor V2.1", "Datei besitzt kein ASCII Format:\nin.iv"},
      {"in.iv", "#inventor V2.1 ascii", "Datei besitzt nicht die Open Inventor Struktur:\nin.iv"},
      {"in.iv", "#Inventor 2.1 ascii", "Datei besitzt nicht die Open Inventor Struktur:\nin.iv"},
      {"in.wrl", "#VRML V1.0 ascii", nullptr},
      {"in.wrl", "#vrml v2.0 UTF8", nullptr},
      {"in.wrl", "#VRML V2.0 ascii", "Datei besitzt kein ASCII Format:\nin.wrl"},
      {"in.wrl", "#VRML V1.0 utf8", "Datei besitzt kein ASCII Format:\nin.wrl"},
      {"in.wrl", "#VRML V3.0 utf8", "Datei besitzt nicht die Struktur von VRML:\nin.wrl"},
      {"in.wrl", "#X3D V2.0 utf8", "Datei besitzt nicht die Struktur von VRML:\nin.wrl"},
  };
  ScratchFolder folder;
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.header);
    // Each input is only a header line followed by a newline.
    const ConversionRun run = convertText(folder, c.name, std::string(c.header) + "\n");
    // An accepted empty scene writes an output file with 0 facets.
    if (!c.message) {
      EXPECT_TRUE(run.outputExists);
      EXPECT_EQ(run.result.facetCount, 0u);
      continue;
    }
    // A refused header gives no file and exactly one error message.
    EXPECT_FALSE(run.outputExists);
    ASSERT_EQ(run.reporter.messages.size(), 1u);
    EXPECT_EQ(run.reporter.messages[0].text, c.message);
    EXPECT_EQ(run.reporter.messages[0].caption, "Fehler beim Lesen der Datei");
    EXPECT_EQ(run.reporter.messages[0].icon, MessageIcon::Error);
  }
}

TEST(SceneHeader, VrmlVersionChoosesTheReader) {
  // "Separator" and "Cube" are Open Inventor nodes; VRML 97 knows "Shape" and "Box".
  const std::string inventorScene = "Separator { Cube { } }\n";
  const std::string vrmlScene = "Shape { geometry Box { } }\n";
  ScratchFolder folder;
  // Inventor nodes give the cube's 12 facets only under V1.0, and VRML 97 nodes only under V2.0.
  EXPECT_EQ(convertText(folder, "in.wrl", "#VRML V1.0 ascii\n" + inventorScene).stl.count, 12u);
  EXPECT_EQ(convertText(folder, "in.wrl", "#VRML V1.0 ascii\n" + vrmlScene).stl.count, 0u);
  EXPECT_EQ(convertText(folder, "in.wrl", "#VRML V2.0 utf8\n" + vrmlScene).stl.count, 12u);
  EXPECT_EQ(convertText(folder, "in.wrl", "#VRML V2.0 utf8\n" + inventorScene).stl.count, 0u);
}

TEST(SceneHeader, FinalMessageFollowsTheConversion) {
  ScratchFolder folder;
  const ConversionRun run =
      convertText(folder, "in.iv", std::string(kInventorHeader) + "Cube { }\n");
  // The only message must be the final text naming out.stl.
  ASSERT_EQ(run.reporter.messages.size(), 1u);
  EXPECT_EQ(run.reporter.messages[0].text,
            "12 Dreieck-Facetten geschrieben in Datei:\r\n" + folder.path("out.stl"));
  EXPECT_TRUE(run.stl.valid);
}

}  // namespace
}  // namespace faltrix::test

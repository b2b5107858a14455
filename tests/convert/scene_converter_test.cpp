/*
 * Tests the scene conversion of Open Inventor and VRML text through convertText. The header line
 * decides whether the file is refused or which reader runs, and the final message and the
 * two-phase progress follow a successful conversion. A conversion is also run inside a gtest
 * death-test child whose address space is capped with setrlimit, so the limit never reaches the
 * test process itself.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>

#include "convert/scene_fixture.h"
#include "support/shadow_sanitizer.h"

namespace faltrix::test {
namespace {

// message is the one expected error text, or nullptr when the header is accepted.
struct HeaderCase {
  const char* name;
  const char* header;
  const char* message;  // nullptr: accepted
};

TEST(SceneHeader, RefusesWrongHeadersWithoutOutput) {
  // Inventor headers must match case exactly and end in "ascii". VRML headers are accepted in
  // other cases too, but V1.0 needs "ascii" and V2.0 needs "utf8".
  const HeaderCase cases[] = {
      {"in.iv", "#Inventor V2.1 ascii", nullptr},
      {"in.iv", "#Inventor V2.1 binary",
       "Datei besitzt kein ASCII Format:\nin.iv\nNur Open Inventor Dateien im ASCII-Format werden "
       "gelesen."},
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
    // Only the header line is converted, with no scene after it.
    const ConversionRun run = convertText(folder, c.name, std::string(c.header) + "\n");
    // An accepted header with an empty scene still writes an output file holding 0 facets.
    if (!c.message) {
      EXPECT_TRUE(run.outputExists);
      EXPECT_EQ(run.result.facetCount, 0u);
      continue;
    }
    // A refused header writes no file and leaves exactly one error message.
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
  // A cube gives 12 facets. Under V1.0 only the Inventor nodes yield geometry, and under V2.0 only
  // the VRML 97 nodes do.
  EXPECT_EQ(convertText(folder, "in.wrl", "#VRML V1.0 ascii\n" + inventorScene).stl.count, 12u);
  EXPECT_EQ(convertText(folder, "in.wrl", "#VRML V1.0 ascii\n" + vrmlScene).stl.count, 0u);
  EXPECT_EQ(convertText(folder, "in.wrl", "#VRML V2.0 utf8\n" + vrmlScene).stl.count, 12u);
  EXPECT_EQ(convertText(folder, "in.wrl", "#VRML V2.0 utf8\n" + inventorScene).stl.count, 0u);
}

TEST(SceneHeader, FinalMessageFollowsTheConversion) {
  ScratchFolder folder;
  const ConversionRun run =
      convertText(folder, "in.iv", std::string(kInventorHeader) + "Cube { }\n");
  // Exactly one message, the final text with the facet count and path.
  ASSERT_EQ(run.reporter.messages.size(), 1u);
  EXPECT_EQ(run.reporter.messages[0].text,
            "12 Dreiecksfacetten geschrieben in Datei:\r\n" + folder.path("out.stl"));
  EXPECT_TRUE(run.stl.valid);
}

TEST(SceneConversion, ProgressHasASecondPhaseForWritingFacets) {
  // A comment makes the file big enough for the progress bar without adding tokens.
  const std::string comment = "# " + std::string(1'100'000, 'x') + "\n";
  ScratchFolder folder;
  const ConversionRun run =
      convertText(folder, "in.iv", std::string(kInventorHeader) + comment + "Cube { }\n");
  // The padding comment adds no geometry, so the cube still gives 12 facets.
  EXPECT_EQ(run.stl.count, 12u);
  // Reading and writing each report their own phase text, in that order.
  EXPECT_EQ(run.reporter.progressTexts,
            (std::vector<std::string>{"Konvertierung läuft ...", "Erzeuge STL Datei ..."}));
  ASSERT_FALSE(run.reporter.positions.empty());
  // The bar ends at 100 and is closed once.
  EXPECT_EQ(run.reporter.positions.back(), 100);
  EXPECT_EQ(run.reporter.closed, 1);
}

// Address space in use now, in bytes.
std::uint64_t addressSpaceInUse() {
  // Reads VmSize from Linux /proc/self/status, given in kB after the 7-character "VmSize:" prefix,
  // and returns it in bytes; it returns 0 if the line is missing.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
  return 0;
}

// Converts `content` as `name` within 64 MB more address space than in use, and exits with 0
// when `facets` facets and only the final message follow: the stores grow with what they hold.
void convertWithLittleAddressSpace(const std::string& name, const std::string& content,
                                   std::uint32_t facets) {
  const ScratchFolder folder;
  // 64 << 20 = 67108864 bytes added to the space already in use.
  const rlim_t limit = addressSpaceInUse() + (64 << 20);
  const rlimit bound{limit, limit};
  // Soft and hard limits are the same, so the child cannot raise them again.
  setrlimit(RLIMIT_AS, &bound);
  const ConversionRun run = convertText(folder, name, content);
  const std::vector<std::string> expected = {std::to_string(facets) +
                                             " Dreiecksfacetten geschrieben in Datei:\r\n" +
                                             folder.path("out.stl")};
  // The exit code carries the result of the check to EXPECT_EXIT: 0 only when the messages and
  // facet count match.
  std::exit(run.texts() == expected && run.stl.count == facets ? 0 : 1);
}

TEST(SceneConversion, RunsWithinLittleAddressSpace) {
#if defined(FALTRIX_SHADOW_SANITIZER)
  // Skips the test when built with the shadow sanitizer.
  GTEST_SKIP() << "the sanitizer needs address space beyond any limit";
#endif
  // A cube's 12 facets plus one triangle give 13.
  EXPECT_EXIT(
      convertWithLittleAddressSpace("in.iv",
                                    std::string(kInventorHeader) +
                                        "Cube { } Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] } "
                                        "IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }\n",
                                    13),
      ::testing::ExitedWithCode(0), "");
  // A 3 x 2 elevation grid has 2 cells and gives 4 facets.
  EXPECT_EXIT(convertWithLittleAddressSpace(
                  "in.wrl",
                  "#VRML V2.0 utf8\nShape { geometry ElevationGrid { xDimension 3 zDimension 2 "
                  "height [ 0 1 0 1 2 1 ] } }\n",
                  4),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace faltrix::test

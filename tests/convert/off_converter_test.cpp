/*
 * Tests the OFF converter on its keyword, counts, vertices and faces, and on each class of fault.
 * A bad keyword, bad counts or too few vertices stop the conversion before any output. A face
 * fault either marks the file as possibly unusable while still writing it (`kDamaged`), or ends
 * the conversion while keeping the facets written so far (`kIncomplete`). Other tests check
 * message captions and icons, the facet normal that follows the face's winding, and the STL
 * header.
 */
#include <gtest/gtest.h>

#include "convert/conversion_fixture.h"

namespace faltrix::test {
namespace {

const std::string kSquareVertices = "0 0 0\n1 0 0\n1 1 0\n0 1 0\n";
const std::string kStructure = "Strukturfehler (";
const std::string kIncomplete =
    "Fehler: Strukturfehler (Facettendaten) in Datei:\r\nin.off.\r\nKonvertierung abgebrochen!";
const std::string kDamaged =
    "Warnung: Strukturfehler (Facettendaten) in Datei:\r\nin.off.\r\nKonvertierte Datei "
    "möglicherweise unbrauchbar!";

// One OFF input with the expected facet count and the format message it should raise.
struct OffCase {
  const char* name;
  std::string content;
  int facets;              // -1: no output file
  std::string formatText;  // the format's message, if any
};

TEST(OffConverter, ConvertsFacesAndReportsTheirFaults) {
  const std::string square = "OFF\n4 1 0\n" + kSquareVertices;
  // A face cut by an out-of-range index with three corners left is written and marked damaged, as
  // with `4 0 1 2 4`. One left with fewer corners ends the conversion, as with `3 0 9 9`. A
  // negative index, a face of 1001 corners, or missing faces also end it. Extra values after a
  // face count as damage, trailing blanks do not. A vertex count below 3, zero faces, or a count
  // past 32 bits are rejected in the header.
  const OffCase cases[] = {
      {"triangle, counts on the keyword line", "off 3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 1, ""},
      {"comment between vertices", "Off\n4 1 0\n0 0 0\n1 0 0\n# note\n1 1 0\n0 1 0\n4 0 1 2 3\n", 2,
       ""},
      {"quadrilateral", square + "4 0 1 2 3\n", 2, ""},
      {"square closed by its first corner", square + "5 0 1 2 3 0\n", 2, ""},
      {"indices on a later line", square + "4 0 1\n2 3\n", 2, ""},
      {"colour after the face", square + "3 0 1 2 255 0 0\n", 1, kDamaged},
      {"blank after the face", square + "3 0 1 2  \r\n", 1, ""},
      {"index equal to the vertex count", square + "4 0 1 2 4\n", 1, kDamaged},
      {"two corners, then the end", "OFF 4 2 0 " + kSquareVertices + "3 0 1 2\n2 0 1\n", 1,
       kIncomplete},
      {"last face collapses", "OFF 4 2 0 " + kSquareVertices + "3 0 1 2\n3 0 9 9\n", 1,
       kIncomplete},
      {"face of 1001 corners", "OFF 4 2 0 " + kSquareVertices + "3 0 1 2\n1001 0 1 2\n", 1,
       kIncomplete},
      {"faces missing", square, 0, kIncomplete},
      {"negative index", square + "3 0 -1 2\n", 0, kIncomplete},
      {"keyword COFF", "COFF\n4 1 0\n" + kSquareVertices, -1,
       kStructure + "OFF) in Datei:\r\nin.off"},
      {"keyword 4OFF", "4OFF\n4 1 0\n" + kSquareVertices, -1,
       kStructure + "OFF) in Datei:\r\nin.off"},
      {"two vertices", "OFF 2 1 0 0 0 0 1 0 0", -1,
       kStructure + "nPoints, nFacets) in Datei:\r\nin.off"},
      {"no faces", "OFF 3 0 0 0 0 0 1 0 0 0 1 0", -1,
       kStructure + "nPoints, nFacets) in Datei:\r\nin.off"},
      {"vertex count beyond 32 bits", "OFF 99999999999 1 0 0 0 0", -1,
       kStructure + "nPoints, nFacets) in Datei:\r\nin.off"},
      {"vertices missing", "OFF 4 1 0 0 0 0 1 0 0", -1,
       kStructure + "zu wenig Punkte) in Datei:\r\nin.off"},
  };
  ScratchFolder folder;
  for (const OffCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ConversionRun run = convertText(folder, "in.off", c.content);
    // The expected messages are the format message if any, then the facet count unless no file was
    // made. The count carries an extra note when the conversion was cut short.
    std::vector<std::string> texts;
    if (!c.formatText.empty()) texts.push_back(c.formatText);
    if (c.facets >= 0) {
      texts.push_back(std::to_string(c.facets) + " Dreiecksfacetten geschrieben in Datei:\r\n" +
                      folder.path("out.stl"));
      if (c.formatText == kIncomplete)
        texts.back() += "\r\nDie Konvertierung wurde abgebrochen: die Datei ist unvollständig.";
    }
    EXPECT_EQ(run.texts(), texts);
    EXPECT_EQ(run.outputExists, c.facets >= 0);
    EXPECT_EQ(run.result.outputWritten, c.facets >= 0);
    EXPECT_EQ(run.result.formatMessageShown, !c.formatText.empty());
    if (c.facets >= 0) {
      EXPECT_TRUE(run.stl.valid);
      EXPECT_EQ(run.stl.count, static_cast<std::uint32_t>(c.facets));
    }
  }
}

TEST(OffConverter, MessagesCarryTheirCaptionsAndIcons) {
  ScratchFolder folder;
  // The extra value 9 after the face makes this conversion damaged. The next input has no face
  // line, so it is incomplete. The bad keyword gives a single message, with no count.
  const ConversionRun damaged =
      convertText(folder, "in.off", "OFF 3 1 0 0 0 0 1 0 0 0 1 0\n3 0 1 2 9\n");
  ASSERT_EQ(damaged.reporter.messages.size(), 2u);
  EXPECT_EQ(damaged.reporter.messages[0].caption, "Fehlerhafte Konvertierung");
  EXPECT_EQ(damaged.reporter.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(damaged.reporter.messages[1].caption, "Datei erzeugt");
  EXPECT_EQ(damaged.reporter.messages[1].icon, MessageIcon::Information);

  const ConversionRun incomplete = convertText(folder, "in.off", "OFF 3 1 0 0 0 0 1 0 0 0 1 0\n");
  ASSERT_EQ(incomplete.reporter.messages.size(), 2u);
  EXPECT_EQ(incomplete.reporter.messages[0].caption, "Konvertierung abgebrochen");
  EXPECT_EQ(incomplete.reporter.messages[0].icon, MessageIcon::Error);

  const ConversionRun header = convertText(folder, "in.off", "NOFF 3 1 0");
  ASSERT_EQ(header.reporter.messages.size(), 1u);
  EXPECT_EQ(header.reporter.messages[0].caption, "Fehler beim Lesen der Datei");
  EXPECT_EQ(header.reporter.messages[0].icon, MessageIcon::Error);
}

TEST(OffConverter, FacetsKeepTheFaceWinding) {
  ScratchFolder folder;
  // The corners (0,0), (0,1), (1,1), (1,0) run clockwise seen from +z, so both facets get normal
  // (0,0,-1).
  const ConversionRun run =
      convertText(folder, "in.off", "OFF 4 1 0 0 0 0 0 1 0 1 1 0 1 0 0\n4 0 1 2 3\n");
  ASSERT_EQ(run.stl.facets.size(), 2u);
  for (const StlFacet& facet : run.stl.facets) {
    EXPECT_EQ(facet.normal, (std::array<float, 3>{0, 0, -1}));
  }
  // The header text is 32 characters, padded with 48 blanks to the 80 bytes of an STL header.
  EXPECT_EQ(run.stl.header, "Converted by Faltrix from in.off" + std::string(48, ' '));
}

}  // namespace
}  // namespace faltrix::test

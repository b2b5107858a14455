/*
 * Tests the PLY-to-STL conversion by building PLY files in memory, converting them with
 * convertText into a scratch folder, and comparing the reporter's messages, the written-file flags
 * and the parsed STL facets with what each case expects. ASCII inputs are table rows of PlyCase,
 * where a non-empty errorStep names the stage whose structure error must be reported. Binary
 * inputs are assembled value by value through BinaryPly in either byte order. Within one test
 * every run reuses the same folder, so each expected final text names the same out.stl path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "convert/conversion_fixture.h"

namespace faltrix::test {
namespace {

// Expected final message: the facet count, a fixed text, CR LF, then the full path of out.stl in
// the folder; for 2 facets it starts with "2 Dreiecksfacetten".
std::string finalText(const ScratchFolder& folder, int facets) {
  return std::to_string(facets) + " Dreiecksfacetten geschrieben in Datei:\r\n" +
         folder.path("out.stl");
}

// Expected structure error for the named step; the file name is in.ply because every run here
// converts under that name.
std::string plyError(const std::string& step) {
  return "Strukturfehler (" + step + ") in Datei:\r\nin.ply";
}

// Four vertices with three float coordinates each, matching the four lines of kSquareBody.
const std::string kVertexElement =
    "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n";
// One face whose index list has a uchar count and int indices, the layout every ASCII face row
// here follows.
const std::string kFaceElement = "element face 1\nproperty list uchar int vertex_indices\n";
// Corners of the unit square in the plane z = 0, one vertex per line.
const std::string kSquareBody = "0 0 0\n1 0 0\n1 1 0\n0 1 0\n";

// Prepends the ASCII header lines and puts end_header between the element declarations and the
// body.
std::string asciiPly(const std::string& elements, const std::string& body) {
  return "ply\nformat ascii 1.0\n" + elements + "end_header\n" + body;
}

// One table row; facets is checked even for error rows, since body errors keep the facets read
// before them.
struct PlyCase {
  const char* name;
  std::string content;
  int facets;             // facets in the STL file
  std::string errorStep;  // the failing step, empty when none
};

TEST(PlyConverter, ReadsAsciiFilesAndReportsEveryStructureError) {
  const std::string square = kVertexElement + kFaceElement;
  // Worked rows: a 4-corner face gives 2 facets; "index equal to the vertex count" has a valid
  // first face and then index 4 of 4 vertices, so 1 facet is written before the "vertex list"
  // error; a 1001-corner face is refused.
  const PlyCase cases[] = {
      {"quadrilateral", asciiPly(square, kSquareBody + "4 0 1 2 3\n"), 2, ""},
      {"comments everywhere",
       "ply\nformat ascii 1.0\ncomment a\nelement vertex 3\ncomment b\nproperty float x\n"
       "comment element face 9\nproperty float y\nproperty float z\nobj_info c\n"
       "element face 1\ncomment d\nproperty list uchar int vertex_indices\n"
       "comment end_header\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
       1, ""},
      {"face element first", asciiPly(kFaceElement + kVertexElement, kSquareBody + "3 0 1 2\n"), 1,
       ""},
      {"extra vertex properties",
       asciiPly("element vertex 3\nproperty float nx\nproperty float x\nproperty uchar red\n"
                "property float y\nproperty float z\nproperty float w\n" +
                    kFaceElement,
                "9 0 9 0 0 9\n9 1 9 0 0 9\n9 0 9 1 0 9\n3 0 1 2\n"),
       1, ""},
      {"CR LF lines", asciiPly(square, "0 0 0\r\n1 0 0\r\n1 1 0\r\n0 1 0\r\n3 0 1 2\r\n"), 1, ""},
      {"not a ply file", "plyx\nformat ascii 1.0\n" + square + "end_header\n", 0, "ply"},
      {"unknown format", "ply\nformat text 1.0\n" + square + "end_header\n", 0, "format"},
      {"header ends before the vertices", "ply\nformat ascii 1.0\n", 0, "vertex"},
      {"two vertices", asciiPly("element vertex 2\n" + kFaceElement, "0 0 0\n"), 0, "vertex"},
      {"vertex count not a number", asciiPly("element vertex 4x\n" + kFaceElement, ""), 0,
       "vertex"},
      {"unknown property type", asciiPly("element vertex 3\nproperty real x\n" + kFaceElement, ""),
       0, "vertex"},
      {"no face element", asciiPly(kVertexElement, kSquareBody), 0, "face"},
      {"no faces", asciiPly(kVertexElement + "element face 0\n", kSquareBody), 0, "face"},
      {"list named vertex_index",
       asciiPly(kVertexElement + "element face 1\nproperty list uchar int vertex_index\n",
                kSquareBody + "3 0 1 2\n"),
       1, ""},
      {"face list missing",
       asciiPly(kVertexElement + "element face 1\nproperty uchar flags\n", kSquareBody + "1\n"), 0,
       "face"},
      {"unknown type in another element",
       asciiPly(square + "element edge 1\nproperty real length\n", kSquareBody + "3 0 1 2\n"), 0,
       "face"},
      {"list of an unknown type",
       asciiPly(kVertexElement + "element face 1\nproperty list uchar long vertex_indices\n", ""),
       0, "face"},
      {"no end_header", "ply\nformat ascii 1.0\n" + square + kSquareBody, 0, "end_header"},
      {"face with two corners", asciiPly(square, kSquareBody + "2 0 1\n"), 0, "vertex list"},
      {"index equal to the vertex count",
       asciiPly(kVertexElement + "element face 2\nproperty list uchar int vertex_indices\n",
                kSquareBody + "3 0 1 2\n3 0 1 4\n"),
       1, "vertex list"},
      {"index not a number", asciiPly(square, kSquareBody + "3 0 1 2x\n"), 0, "vertex list"},
      {"faces missing", asciiPly(square, kSquareBody), 0, "vertex list"},
      {"vertices without properties, many declared",
       asciiPly("element vertex 2000000000\n" + kFaceElement, "\n\n3 0 1 2\n"), 0, "vertex list"},
      {"face of 1001 corners", asciiPly(square, kSquareBody + "1001 0 1 2 3\n"), 0, "vertex list"},
  };
  ScratchFolder folder;
  for (const PlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ConversionRun run = convertText(folder, "in.ply", c.content);
    // Each run must leave exactly one message: the final text on success, otherwise the structure
    // error.
    const std::vector<std::string> texts = {c.errorStep.empty() ? finalText(folder, c.facets)
                                                                : plyError(c.errorStep)};
    EXPECT_EQ(run.texts(), texts);
    // The format message is shown exactly when a row expects an error step.
    EXPECT_EQ(run.result.formatMessageShown, !c.errorStep.empty());
    // A header error writes no file.
    const bool written = c.errorStep.empty() || c.errorStep == "vertex list";
    EXPECT_EQ(run.result.outputWritten, written);
    EXPECT_EQ(run.outputExists, written);
    EXPECT_EQ(run.stl.valid, written);
    // Header errors expect 0 facets, which also matches the count of an STL file that was never
    // written.
    EXPECT_EQ(run.stl.count, static_cast<std::uint32_t>(c.facets));
    if (!c.errorStep.empty()) {
      // The first message is the error, so caption and icon are checked only on error rows.
      EXPECT_EQ(run.reporter.messages[0].caption, "Fehler beim Lesen der Datei");
      EXPECT_EQ(run.reporter.messages[0].icon, MessageIcon::Error);
    }
  }
}

// Faces and vertices with more properties than the converter needs, and elements it does not
// read, as other programs write them: every value is read in its declared type and passed over.
TEST(PlyConverter, ReadsAndPassesOverPropertiesAndElementsItDoesNotNeed) {
  // Face rows are: a flags byte, the index list, three colour bytes, a texture list with a uchar
  // count, and an int label.
  const std::string faceWithColour =
      "element face 2\nproperty uchar flags\nproperty list uchar int vertex_indices\n"
      "property uchar red\nproperty uchar green\nproperty uchar blue\n"
      "property list uchar float texcoord\nproperty int label\n";
  // Each material row is a list of shorts counted by a ushort, then a double; for example "2 65 66
  // 0.5" is a two-item list and its shine value.
  const std::string otherElement =
      "element material 2\nproperty list ushort short name\nproperty double shine\n";
  // Vertex rows start with an int list counted by a uchar, then sized coordinate types and an
  // unused float; for example "2 0 1 0 0 0 0.5" is the list [0, 1], x = y = z = 0 and nx = 0.5.
  const std::string vertexWithLists =
      "element vertex 4\nproperty list uchar int faces\nproperty short x\nproperty ushort y\n"
      "property char z\nproperty float nx\n";
  // First row traced: flags 7, four indices 0 1 2 3, colour 255 0 0, a six-value texture list,
  // label 9; then flags 1, indices 3 2 1, colour 0 0 0, an empty texture list, label 3. That gives
  // 2 + 1 = 3 facets. The last row's second face stops after its colour, so only the first face's
  // facet is kept.
  const PlyCase cases[] = {
      {"face colour, flags, texture and label",
       asciiPly(kVertexElement + faceWithColour,
                kSquareBody + "7 4 0 1 2 3 255 0 0 6 0 0 1 0 1 1 9\n1 3 2 1 0 0 0 0 0 3\n"),
       3, ""},
      {"other elements before, between and after",
       asciiPly(
           otherElement + kVertexElement + otherElement + kFaceElement + otherElement,
           "2 65 66 0.5\n0 1\n" + kSquareBody + "1 67 2\n3 65 66 67 0\n" + "4 0 1 2 3\n1 1 0\n"),
       2, ""},
      {"vertex lists and sized types",
       asciiPly(vertexWithLists + kFaceElement,
                "2 0 1 0 0 0 0.5\n0 1 0 0 0\n1 9 1 1 0 0\n0 0 1 0 0\n4 0 1 2 3\n"),
       2, ""},
      {"trailing face value missing",
       asciiPly(kVertexElement + faceWithColour,
                kSquareBody + "0 3 0 1 2 1 1 1 0 5\n0 3 0 1 2 1 1 1\n"),
       1, "vertex list"},
  };
  // Only the messages and the facet count are compared here, not the file flags.
  ScratchFolder folder;
  for (const PlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ConversionRun run = convertText(folder, "in.ply", c.content);
    EXPECT_EQ(run.texts(),
              std::vector<std::string>{c.errorStep.empty() ? finalText(folder, c.facets)
                                                           : plyError(c.errorStep)});
    EXPECT_EQ(run.stl.count, static_cast<std::uint32_t>(c.facets));
  }
}

// No z property is declared, so every z must come out as 0.
TEST(PlyConverter, MissingCoordinatesAreZero) {
  ScratchFolder folder;
  const ConversionRun run =
      convertText(folder, "in.ply",
                  asciiPly("element vertex 3\nproperty float x\nproperty float y\n" + kFaceElement,
                           "0 0\n2 0\n0 3\n3 0 1 2\n"));
  ASSERT_EQ(run.stl.facets.size(), 1u);
  // The third vertex "0 3" becomes (0, 3, 0).
  EXPECT_EQ(run.stl.facets[0].corners[2], (std::array<float, 3>{0, 3, 0}));
}

// A binary PLY file written value by value in the chosen byte order.
class BinaryPly {
 public:
  // bigEndian_ fixes the byte order of every value put and the format line written by file().
  explicit BinaryPly(bool bigEndian) : bigEndian_(bigEndian) {}

  // Appends one value in the chosen byte order, using the fixture's appendBinary, and returns
  // *this so that calls chain.
  template <typename T>
  BinaryPly& put(T value) {
    appendBinary(body_, value, bigEndian_);
    return *this;
  }

  // Every header line ends with lineEnd, and the binary body follows the end_header line directly,
  // so the element lines passed in must use the same line end.
  std::string file(const std::string& elements, const std::string& lineEnd = "\n") const {
    return std::string("ply") + lineEnd + "format " +
           (bigEndian_ ? "binary_big_endian" : "binary_little_endian") + " 1.0" + lineEnd +
           elements + "end_header" + lineEnd + body_;
  }

 private:
  // Byte order of the body and the one named in the header.
  bool bigEndian_;
  // Binary values in the order they were put.
  std::string body_;
};

// A square and a triangle, with a colour around the coordinates, a two-corner face in between.
std::string binarySquare(bool bigEndian, const std::string& lineEnd = "\n") {
  BinaryPly ply(bigEndian);
  // The third corner has z = 0.5, so the square is not flat.
  const float corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5f}, {0, 1, 0}};
  for (const auto& corner : corners) {
    // Vertex row in header order: uchar red, float x, y and z, uchar green.
    ply.put<std::uint8_t>(200).put(corner[0]).put(corner[1]).put(corner[2]).put<std::uint8_t>(7);
  }
  // Face 0 has 4 corners, 0 1 2 3.
  ply.put<std::uint8_t>(4).put<std::int32_t>(0).put<std::int32_t>(1).put<std::int32_t>(2);
  ply.put<std::int32_t>(3);
  // Face 1 has only 2 corners. The test expects 3 facets in all, so this face adds none and raises
  // no error.
  ply.put<std::uint8_t>(2).put<std::int32_t>(0).put<std::int32_t>(1);
  // Face 2 is the triangle 3 1 0, so its first corner is vertex 3, (0, 1, 0).
  ply.put<std::uint8_t>(3).put<std::int32_t>(3).put<std::int32_t>(1).put<std::int32_t>(0);
  return ply.file(
      "element vertex 4" + lineEnd + "property uchar red" + lineEnd + "property float x" + lineEnd +
          "property float y" + lineEnd + "property float z" + lineEnd + "property uchar green" +
          lineEnd + "element face 3" + lineEnd + "property list uchar int vertex_indices" + lineEnd,
      lineEnd);
}

TEST(PlyConverter, BothByteOrdersGiveTheSameFacets) {
  ScratchFolder folder;
  // Each run overwrites out.stl, so its bytes are read right after that run.
  const ConversionRun little = convertText(folder, "in.ply", binarySquare(false));
  const std::string littleBytes = readBytes(folder.path("out.stl"));
  const ConversionRun big = convertText(folder, "in.ply", binarySquare(true));
  const std::string bigBytes = readBytes(folder.path("out.stl"));
  const ConversionRun crlf = convertText(folder, "in.ply", binarySquare(true, "\r\n"));
  const std::string crlfBytes = readBytes(folder.path("out.stl"));

  EXPECT_EQ(little.texts(), std::vector<std::string>{finalText(folder, 3)});
  EXPECT_EQ(little.stl.count, 3u);
  // The third facet comes from face 2, whose first corner is vertex 3.
  EXPECT_EQ(little.stl.facets[2].corners[0], (std::array<float, 3>{0, 1, 0}));
  // Identical STL bytes show that byte order changes nothing in the result.
  EXPECT_EQ(bigBytes, littleBytes);
  // CR LF header lines must not shift the start of the binary body.
  EXPECT_EQ(crlfBytes, littleBytes);
}

TEST(PlyConverter, ReadsBinaryValuesByTheirDeclaredTypes) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
    BinaryPly ply(bigEndian);
    // Every value is exact in float, and y and z are whole numbers, so the int16 and int32 casts
    // lose nothing.
    const double corners[3][3] = {{0.5, 0, 0}, {1, 0, 0}, {0, 1, -2}};
    for (const auto& corner : corners) {
      ply.put(corner[0])
          .put(static_cast<std::int16_t>(corner[1]))
          .put(static_cast<std::int32_t>(corner[2]));
    }
    // A uint16 count of 3, then three uint16 indices, matching the declared list type.
    ply.put<std::uint16_t>(3).put<std::uint16_t>(0).put<std::uint16_t>(1).put<std::uint16_t>(2);
    ScratchFolder folder;
    const ConversionRun run =
        convertText(folder, "in.ply",
                    ply.file("element vertex 3\nproperty double x\nproperty int16 y\n"
                             "property int z\nelement face 1\n"
                             "property list uint16 uint16 vertex_indices\n"));
    // A single message means only the final text, with no error.
    EXPECT_EQ(run.reporter.messages.size(), 1u);
    ASSERT_EQ(run.stl.facets.size(), 1u);
    EXPECT_EQ(run.stl.facets[0].corners[0], (std::array<float, 3>{0.5f, 0, 0}));
    // z = -2 read through a signed int property must come back negative.
    EXPECT_EQ(run.stl.facets[0].corners[2], (std::array<float, 3>{0, 1, -2}));
  }
}

// The ASCII face table's first case in binary: a flag before the index list, colour, a texture
// list and a label after it, and an element the converter does not read before the vertices.
TEST(PlyConverter, BinaryFacesWithTrailingPropertiesKeepEveryFace) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
    BinaryPly ply(bigEndian);
    // Material row: uint16 count 2, two int16 values, then 0.5 as a double, which matches the
    // float64 shine.
    ply.put<std::uint16_t>(2).put<std::int16_t>(1).put<std::int16_t>(2).put(0.5);
    // Twelve floats are the four square vertices of kVertexElement.
    for (const float value : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f, 1.f, 0.f})
      ply.put(value);
    for (int face = 0; face < 4; ++face) {
      ply.put<std::uint8_t>(1).put<std::uint8_t>(3);
      // Face f uses corners (0 + f) % 4, (1 + f) % 4 and (2 + f) % 4; for f = 3 this gives 3 0 1.
      for (const int corner : {0, 1, 2}) ply.put<std::int32_t>((corner + face) % 4);
      ply.put<std::uint8_t>(255).put<std::uint8_t>(0).put<std::uint8_t>(9);
      // A texture list of two floats, then the int label set to the face number.
      ply.put<std::uint8_t>(2).put(0.25f).put(0.75f).put<std::int32_t>(face);
    }
    ScratchFolder folder;
    const ConversionRun run = convertText(
        folder, "in.ply",
        ply.file("element material 1\nproperty list uint16 int16 name\nproperty float64 shine\n" +
                 kVertexElement +
                 "element face 4\nproperty uint8 flags\nproperty list uchar int vertex_indices\n"
                 "property uchar red\nproperty uchar green\nproperty uchar blue\n"
                 "property list uchar float texcoord\nproperty int label\n"));
    EXPECT_EQ(run.texts(), std::vector<std::string>{finalText(folder, 4)});
    ASSERT_EQ(run.stl.count, 4u);
    // Face 3 starts at vertex 3, (0, 1, 0).
    EXPECT_EQ(run.stl.facets[3].corners[0], (std::array<float, 3>{0, 1, 0}));
  }
}

TEST(PlyConverter, BinaryFaceErrorsKeepTheFacetsBefore) {
  // Each case sets the second face's int count and the last of its three indices.
  const struct {
    const char* name;
    std::int32_t count;
    std::int32_t lastIndex;
  } cases[] = {
      {"index equal to the vertex count", 3, 3},
      {"negative index", 3, -1},
      {"negative count", -3, 0},
      {"1001 corners", 1001, 0},
      {"index block beyond the file", 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BinaryPly ply(false);
    // Three vertices, so valid indices are 0 to 2.
    for (const float value : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) ply.put(value);
    // The first face is a valid triangle, which gives the one facet every case must keep.
    ply.put<std::int32_t>(3).put<std::int32_t>(0).put<std::int32_t>(1).put<std::int32_t>(2);
    // Count and indices are int, so -3 and -1 are read as negative values.
    ply.put<std::int32_t>(c.count).put<std::int32_t>(0).put<std::int32_t>(1);
    // Leaving out the third index makes the second face's block run past the end of the file.
    if (std::string(c.name) != "index block beyond the file") ply.put<std::int32_t>(c.lastIndex);
    ScratchFolder folder;
    const ConversionRun run = convertText(
        folder, "in.ply",
        ply.file("element vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                 "element face 2\nproperty list int int vertex_indices\n"));
    // Every case ends with the "vertex list" error, after a valid STL file holding one facet has
    // been written.
    EXPECT_EQ(run.texts(), std::vector<std::string>{plyError("vertex list")});
    EXPECT_EQ(run.stl.count, 1u);
    EXPECT_TRUE(run.stl.valid);
  }
}

}  // namespace
}  // namespace faltrix::test

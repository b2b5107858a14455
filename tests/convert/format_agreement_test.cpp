// One mesh written in every input format the way other programs write it (texture and normal
// references, relative OBJ indices, extra PLY properties and elements in both byte orders, VRML
// compressed with gzip, Inventor vertex properties with single values): each conversion must
// agree with the mesh itself in facet count, surface area and bounds.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "convert/conversion_fixture.h"
#include "convert/converter_registry.h"

namespace faltrix::test {
namespace {

// A cube of side 3 whose faces are 3 × 3 grids of planar unit squares: 16 points a face (shared
// points are repeated per face), 54 quadrilaterals, 108 facets, area 54.
struct GridCube {
  // Points are repeated per face, so 6 faces × 16 give 96 points.
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<int, 4>> quads;

  GridCube() {
    // For each axis and each side, 0 or 3, the other two coordinates run over the 4 × 4 lattice
    // 0..3.
    for (int axis = 0; axis < 3; ++axis) {
      for (const double side : {0.0, 3.0}) {
        // first is the index of the face's first point, so the quads of each face refer to the
        // shared list.
        const int first = static_cast<int>(points.size());
        for (int i = 0; i <= 3; ++i) {
          for (int j = 0; j <= 3; ++j) {
            std::array<double, 3> p{};
            p[axis] = side;
            p[(axis + 1) % 3] = i;
            p[(axis + 2) % 3] = j;
            points.push_back(p);
          }
        }
        for (int i = 0; i < 3; ++i) {
          for (int j = 0; j < 3; ++j) {
            // Point (i, j) has index first + 4i + j, so the quad goes (i,j), (i+1,j), (i+1,j+1),
            // (i,j+1). For i = j = 0 that is first, first+4, first+5, first+1.
            const int a = first + 4 * i + j;
            quads.push_back({a, a + 4, a + 5, a + 1});
          }
        }
      }
    }
  }
};

std::string pointText(const std::array<double, 3>& p, const char* separator = " ") {
  // std::to_string writes six decimals, e.g. "3.000000", which reads back exactly for these whole
  // numbers.
  return std::to_string(p[0]) + separator + std::to_string(p[1]) + separator + std::to_string(p[2]);
}

std::string offFile(const GridCube& cube) {
  // The counts line gives 96 points and 54 faces, with 0 edges.
  std::string text = "OFF\n# grid cube\n" + std::to_string(cube.points.size()) + " " +
                     std::to_string(cube.quads.size()) + " 0\n";
  for (const auto& p : cube.points) text += pointText(p) + "\n";
  for (const auto& q : cube.quads)
    text += "4 " + std::to_string(q[0]) + " " + std::to_string(q[1]) + " " + std::to_string(q[2]) +
            " " + std::to_string(q[3]) + "\n";
  return text;
}

// Faces written after each face's points, numbered back from the last point with texture and
// normal references.
std::string objFile(const GridCube& cube) {
  std::string text = "# grid cube\nmtllib cube.mtl\no cube\nvn 0 0 1\nvt 0 0\n";
  std::size_t written = 0;
  for (const auto& q : cube.quads) {
    const auto last = static_cast<std::size_t>(*std::max_element(q.begin(), q.end()));
    while (written <= last) text += "v " + pointText(cube.points[written++]) + "\n";
    text += "usemtl grey\nf";
    for (const int corner : q)
      text += " " + std::to_string(corner - static_cast<int>(written)) + "/1/1";
    text += "\n";
  }
  return text;
}

std::string plyHeader(const GridCube& cube, const char* format) {
  // An extra material element before the vertices, an edge element after the faces, and unused
  // vertex and face properties must all be skipped when reading.
  return std::string("ply\nformat ") + format +
         " 1.0\ncomment made by a test\nelement material 1\nproperty list uchar uchar name\n"
         "element vertex " +
         std::to_string(cube.points.size()) +
         "\nproperty double x\nproperty double y\nproperty double z\nproperty float nx\n"
         "property uchar red\nelement face " +
         std::to_string(cube.quads.size()) +
         "\nproperty uchar flags\nproperty list uint8 int32 vertex_index\nproperty uchar red\n"
         "property list uchar float texcoord\nelement edge 1\nproperty int vertex1\n"
         "end_header\n";
}

std::string asciiPly(const GridCube& cube) {
  // "2 65 66" is the material's name list of two bytes. Each face line gives flags, the 4 indices,
  // red, then a texcoord list of two floats; the final "3" is the one edge.
  std::string text = plyHeader(cube, "ascii") + "2 65 66\n";
  for (const auto& p : cube.points) text += pointText(p) + " 0.5 200\n";
  for (const auto& q : cube.quads)
    text += "1 4 " + std::to_string(q[0]) + " " + std::to_string(q[1]) + " " +
            std::to_string(q[2]) + " " + std::to_string(q[3]) + " 7 2 0.5 0.5\n";
  return text + "3\n";
}

std::string binaryPly(const GridCube& cube, bool bigEndian) {
  std::string text = plyHeader(cube, bigEndian ? "binary_big_endian" : "binary_little_endian");
  // The same records in binary: the material's name list holds one byte, 65.
  appendBinary<std::uint8_t>(text, 1, bigEndian);
  appendBinary<std::uint8_t>(text, 65, bigEndian);
  for (const auto& p : cube.points) {
    // x, y, z are written as doubles, followed by the float nx and the uchar red, in header order.
    for (const double c : p) appendBinary(text, c, bigEndian);
    appendBinary(text, 0.5f, bigEndian);
    appendBinary<std::uint8_t>(text, 200, bigEndian);
  }
  for (const auto& q : cube.quads) {
    appendBinary<std::uint8_t>(text, 1, bigEndian);
    appendBinary<std::uint8_t>(text, 4, bigEndian);
    for (const int corner : q) appendBinary<std::int32_t>(text, corner, bigEndian);
    appendBinary<std::uint8_t>(text, 7, bigEndian);
    appendBinary<std::uint8_t>(text, 2, bigEndian);
    appendBinary(text, 0.5f, bigEndian);
    appendBinary(text, 0.25f, bigEndian);
  }
  // The single edge record closes the element list.
  appendBinary<std::int32_t>(text, 3, bigEndian);
  return text;
}

std::string indexList(const GridCube& cube) {
  std::string text;
  for (const auto& q : cube.quads)
    text += std::to_string(q[0]) + ", " + std::to_string(q[1]) + ", " + std::to_string(q[2]) +
            ", " + std::to_string(q[3]) + ", -1,\n";
  return text;
}

std::string pointList(const GridCube& cube) {
  std::string text;
  for (const auto& p : cube.points) text += pointText(p) + ",\n";
  return text;
}

std::string vrmlFile(const GridCube& cube) {
  return "#VRML V2.0 utf8\nWorldInfo { title \"grid cube\" }\nTransform { children [ Shape {\n"
         "appearance Appearance { material Material { diffuseColor 0.5 0.5 0.5 } }\n"
         "geometry IndexedFaceSet { solid TRUE coord Coordinate { point [\n" +
         pointList(cube) + "] }\ncoordIndex [\n" + indexList(cube) +
         "] normalPerVertex FALSE } } ] }\n";
}

std::string inventorFile(const GridCube& cube) {
  return "#Inventor V2.1 ascii\nSeparator {\n  ShapeHints { vertexOrdering COUNTERCLOCKWISE }\n"
         "  IndexedFaceSet { vertexProperty VertexProperty {\n    normal 0 0 1\n"
         "    orderedRGBA 0xff0033ff\n    materialBinding OVERALL\n    vertex [\n" +
         pointList(cube) + "] }\n  coordIndex [\n" + indexList(cube) + "] } }\n";
}

// gzip writes the compressed text to path itself and returns path, so it fits the inputs table
// just as folder.write does.
std::string gzip(const std::string& text, const std::string& path) {
  gzFile file = gzopen(path.c_str(), "wb");
  gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
  gzclose(file);
  return path;
}

double facetArea(const StlFacet& f) {
  double e1[3], e2[3];
  for (int i = 0; i < 3; ++i) {
    e1[i] = f.corners[1][i] - f.corners[0][i];
    e2[i] = f.corners[2][i] - f.corners[0][i];
  }
  const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                       e1[0] * e2[1] - e1[1] * e2[0]};
  // The area is half the length of the cross product of two edges.
  return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

TEST(FormatAgreement, EveryFormatGivesTheMeshItHolds) {
  const GridCube cube;
  ScratchFolder folder;
  const struct {
    const char* name;
    std::string path;
  } inputs[] = {
      {"OFF", folder.write("cube.off", offFile(cube))},
      {"OBJ", folder.write("cube.obj", objFile(cube))},
      {"ASCII PLY", folder.write("cube.ply", asciiPly(cube))},
      {"binary PLY, little endian", folder.write("little.ply", binaryPly(cube, false))},
      {"binary PLY, big endian", folder.write("big.ply", binaryPly(cube, true))},
      {"VRML 97, gzip", gzip(vrmlFile(cube), folder.path("cube.wrl.gz"))},
      {"Open Inventor", folder.write("cube.iv", inventorFile(cube))},
  };
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.name);
    RecordingReporter reporter;
    const ConversionResult result =
        runConversion(*converterForPath(input.path),
                      ConversionRequest{input.path, folder.path("out.stl")}, reporter);
    // Every format must convert without showing a warning.
    EXPECT_FALSE(result.formatMessageShown);
    const StlFile stl = readStl(folder.path("out.stl"));
    // Each quad splits into two triangles, giving 2 × 54 = 108 facets.
    ASSERT_EQ(stl.count, 2 * cube.quads.size());
    double area = 0;
    std::array<float, 3> low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (const StlFacet& facet : stl.facets) {
      area += facetArea(facet);
      for (const auto& corner : facet.corners) {
        for (int a = 0; a < 3; ++a) {
          low[a] = std::min(low[a], corner[a]);
          high[a] = std::max(high[a], corner[a]);
        }
      }
    }
    // 6 faces × 9 unit squares give 54. The coordinates are small whole numbers, exact in float,
    // so a tolerance of 1e-9 holds.
    EXPECT_NEAR(area, 54.0, 1e-9);
    // The bounds must be exactly 0 and 3 on each axis.
    EXPECT_EQ(low, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(high, (std::array<float, 3>{3, 3, 3}));
  }
}

}  // namespace
}  // namespace faltrix::test

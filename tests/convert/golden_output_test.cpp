// The exact bytes of the converters' output on a generated mesh in every input format: a bumpy
// grid of triangles, quadrilaterals and pentagons with coordinates in many notations, and in the
// scene formats under a rotation and scale with a sphere and an elevation grid. The expected
// hashes were taken from the plain readers and writer the fast ones replaced; any change in a
// number's rounding, a normal or a facet's order shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion_fixture.h"

namespace faltrix::test {
namespace {

constexpr int kColumns = 90;
constexpr int kRows = 70;

struct Mesh {
  std::vector<std::string> points;        // "x y z" in mixed notations
  std::vector<std::vector<int>> faces;    // 3, 4 or 5 corners
  std::vector<std::array<float, 3>> raw;  // the coordinates as single floats
};

// Values with several digits, signs and magnitudes, printed in a notation chosen by the index.
std::string numberText(double value, int index) {
  constexpr const char* kFormats[] = {"%.9g", "%.3f", "%.6e", "%.17g", "%.1f"};
  const int form = index % 5;
  char text[64];
  std::snprintf(text, sizeof text, kFormats[form], form == 4 ? value * 1000 : value);
  return text;
}

Mesh bumpyGrid() {
  Mesh mesh;
  std::uint32_t seed = 12345;
  const auto jitter = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / double(1 << 24) - 0.5;
  };
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const int index = r * kColumns + c;
      const double xyz[3] = {c * 0.37 + jitter() * 1e-3, r * 0.53 + jitter() * 1e-4,
                             std::sin(c * 0.2) * std::cos(r * 0.3) * 3 + jitter() * 1e-6};
      std::string text;
      std::array<float, 3> raw{};
      for (int k = 0; k < 3; ++k) {
        const std::string number = numberText(xyz[k], index + k);
        if (k > 0) text += ' ';
        text += number;
        raw[k] = static_cast<float>(std::strtod(number.c_str(), nullptr));
      }
      mesh.points.push_back(text);
      mesh.raw.push_back(raw);
    }
  }
  for (int r = 0; r + 1 < kRows; ++r) {
    for (int c = 0; c + 1 < kColumns; ++c) {
      const int a = r * kColumns + c, b = a + 1, d = a + kColumns, e = d + 1;
      switch ((r * 7 + c) % 4) {
        case 0:
          mesh.faces.push_back({a, b, e, d});
          break;
        case 1:
          mesh.faces.push_back({a, b, e});
          mesh.faces.push_back({e, d, a});
          break;
        case 2:
          // A pentagon with a corner on the cell's middle, when the next cell is free for it.
          if (c + 2 < kColumns) {
            mesh.faces.push_back({a, b, b + 1, e + 1, d});
            ++c;
          } else {
            mesh.faces.push_back({a, b, e, d});
          }
          break;
        default:
          mesh.faces.push_back({a, e, d});
          mesh.faces.push_back({a, b, e});
      }
    }
  }
  return mesh;
}

std::string faceLine(const std::vector<int>& face, int base, const char* separator) {
  std::string text;
  for (const int corner : face) text += std::to_string(corner + base) + separator;
  return text;
}

std::string offFile(const Mesh& m) {
  std::string text =
      "OFF\n" + std::to_string(m.points.size()) + " " + std::to_string(m.faces.size()) + " 0\n";
  for (const std::string& p : m.points) text += p + "\n";
  for (const auto& f : m.faces) text += std::to_string(f.size()) + " " + faceLine(f, 0, " ") + "\n";
  return text;
}

std::string objFile(const Mesh& m) {
  std::string text = "# bumpy grid\no grid\n";
  for (const std::string& p : m.points) text += "v " + p + "\n";
  for (const auto& f : m.faces) text += "f " + faceLine(f, 1, " ") + "\n";
  return text;
}

std::string plyHeader(const Mesh& m, const char* format, const char* coordinateType) {
  const std::string type = coordinateType;
  return std::string("ply\nformat ") + format + " 1.0\nelement vertex " +
         std::to_string(m.points.size()) + "\nproperty " + type + " x\nproperty " + type +
         " y\nproperty " + type + " z\nelement face " + std::to_string(m.faces.size()) +
         "\nproperty list uchar int vertex_indices\nend_header\n";
}

std::string asciiPly(const Mesh& m) {
  std::string text = plyHeader(m, "ascii", "float");
  for (const std::string& p : m.points) text += p + "\n";
  for (const auto& f : m.faces) text += std::to_string(f.size()) + " " + faceLine(f, 0, " ") + "\n";
  return text;
}

std::string binaryPly(const Mesh& m, bool bigEndian) {
  std::string text = plyHeader(m, bigEndian ? "binary_big_endian" : "binary_little_endian",
                               bigEndian ? "float" : "double");
  for (const auto& p : m.raw) {
    for (const float c : p) {
      if (bigEndian)
        appendBinary(text, c, true);
      else
        appendBinary(text, static_cast<double>(c), false);
    }
  }
  for (const auto& f : m.faces) {
    appendBinary(text, static_cast<std::uint8_t>(f.size()), bigEndian);
    for (const int corner : f) appendBinary<std::int32_t>(text, corner, bigEndian);
  }
  return text;
}

std::string pointList(const Mesh& m) {
  std::string text;
  for (const std::string& p : m.points) text += p + ",\n";
  return text;
}

std::string indexList(const Mesh& m) {
  std::string text;
  for (const auto& f : m.faces) text += faceLine(f, 0, ", ") + "-1,\n";
  return text;
}

std::string vrmlFile(const Mesh& m) {
  return "#VRML V2.0 utf8\nTransform { translation 1 -2 0.5 rotation 0.3 0.4 0.866 0.7 scale "
         "1.5 0.75 2 children [\nShape { geometry IndexedFaceSet { coord Coordinate { point [\n" +
         pointList(m) + "] }\ncoordIndex [\n" + indexList(m) +
         "] } }\nShape { geometry Sphere { radius 2.5 } }\n"
         "Shape { geometry ElevationGrid { xDimension 5 zDimension 4 xSpacing 0.7 zSpacing 1.3 "
         "height [ 0 1 2 1 0, 0.5 1.5 2.5 1.5 0.5, 1 2 3 2 1, 0 0.25 0.5 0.25 0 ] } }\n] }\n";
}

std::string inventorFile(const Mesh& m) {
  return "#Inventor V2.1 ascii\nSeparator {\nTransform { translation 1 -2 0.5 rotation 0.3 0.4 "
         "0.866 0.7 scaleFactor 1.5 0.75 2 }\nCoordinate3 { point [\n" +
         pointList(m) + "] }\nIndexedFaceSet { coordIndex [\n" + indexList(m) +
         "] }\nSphere { radius 2.5 }\n}\n";
}

// FNV-1a over the file after its header, which names the input.
std::uint64_t hashOf(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : std::string_view(bytes).substr(80)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

TEST(GoldenOutput, EveryFormatWritesTheSameBytesAsBefore) {
  const Mesh mesh = bumpyGrid();
  struct Case {
    const char* name;
    std::string content;
    std::uint32_t facets;
    std::uint64_t hash;
  };
  // The mesh formats all write the same facets.
  constexpr std::uint64_t kMeshHash = 16874822954891178374ull;
  const Case cases[] = {
      {"grid.off", offFile(mesh), 10764, kMeshHash},
      {"grid.obj", objFile(mesh), 10764, kMeshHash},
      {"grid.ply", asciiPly(mesh), 10764, kMeshHash},
      {"little.ply", binaryPly(mesh, false), 10764, kMeshHash},
      {"big.ply", binaryPly(mesh, true), 10764, kMeshHash},
      {"grid.wrl", vrmlFile(mesh), 11076, 3406270240288397745ull},
      {"grid.iv", inventorFile(mesh), 11052, 5601842509754377504ull},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ConversionRun run = convertText(folder, c.name, c.content);
    EXPECT_EQ(run.result.facetCount, c.facets);
    EXPECT_EQ(hashOf(readBytes(folder.path("out.stl"))), c.hash);
  }
}

}  // namespace
}  // namespace faltrix::test

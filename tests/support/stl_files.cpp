/*
 * Writes STL fixtures and builds the shapes they hold. TempDir gives a test its own folder,
 * removed on destruction. writeBinaryStl lays out the bytes and writeAsciiStl the text, and both
 * go through writeTextFile, which also offers each file as a fuzz seed. cubeFacets and torusFacets
 * produce closed meshes whose shared corners are bitwise equal.
 */
#include "support/stl_files.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/fuzz_seeds.h"

namespace faltrix::test {

TempDir::TempDir() {
  // mkdtemp replaces the trailing six Xs in place, so the pattern must end in them and be
  // writable, as data() is since C++17.
  std::string pattern = (std::filesystem::temp_directory_path() / "faltrix-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Errors are dropped because a throw from a destructor would end the program.
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::fileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

void writeTextFile(const std::string& path, const std::string& content) {
  // Binary mode writes "\n" and zero bytes unchanged; a failed open is not reported.
  std::ofstream(path, std::ios::binary) << content;
  keepFuzzSeedOf(path, content);
}

void writeBinaryStl(const std::string& path, const std::string& header,
                    const std::vector<Facet>& facets, std::optional<uint32_t> statedCount) {
  std::string bytes(80, '\0');
  // A longer header is cut at 80 bytes; a shorter one leaves zeros after it.
  std::memcpy(bytes.data(), header.data(), std::min<std::size_t>(80, header.size()));
  const uint32_t count = statedCount.value_or(static_cast<uint32_t>(facets.size()));
  // Little-endian whatever the host: 300 gives the bytes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((count >> (8 * i)) & 0xff);
  for (const Facet& facet : facets) {
    // 12 bytes of normal, 3 × 12 of corners and 2 zero bytes; the floats are copied in host byte
    // order.
    char record[50] = {};
    std::memcpy(record, facet.normal.data(), 12);
    for (int c = 0; c < 3; ++c) std::memcpy(record + 12 + 12 * c, facet.corners[c].data(), 12);
    bytes.append(record, sizeof record);
  }
  writeTextFile(path, bytes);
}

void writeAsciiStl(const std::string& path, const std::string& title,
                   const std::vector<Facet>& facets) {
  std::string text = "solid " + title + "\n";
  char line[160];
  for (const Facet& f : facets) {
    // Nine significant digits are enough for every float to read back as the same value.
    std::snprintf(line, sizeof line, "  facet normal %.9g %.9g %.9g\n    outer loop\n", f.normal[0],
                  f.normal[1], f.normal[2]);
    text += line;
    for (const Point3f& p : f.corners) {
      std::snprintf(line, sizeof line, "      vertex %.9g %.9g %.9g\n", p[0], p[1], p[2]);
      text += line;
    }
    text += "    endloop\n  endfacet\n";
  }
  text += "endsolid " + title + "\n";
  writeTextFile(path, text);
}

std::vector<Facet> cubeFacets(float s) {
  const Point3f p[8] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0},
                        {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
  // Two counter-clockwise triangles per side, seen from outside.
  const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 4, 7, 3}, {1, 2, 6, 5}};
  // Each normal points out of its quad: z = 0, z = s, y = 0, y = s, x = 0, x = s.
  const Point3f normals[6] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
  std::vector<Facet> facets;
  for (int side = 0; side < 6; ++side) {
    const int* q = quads[side];
    // Each quad is split along its q0–q2 diagonal, keeping its winding.
    facets.push_back({normals[side], {p[q[0]], p[q[1]], p[q[2]]}});
    facets.push_back({normals[side], {p[q[0]], p[q[2]], p[q[3]]}});
  }
  return facets;
}

std::vector<Facet> torusFacets(int ringSegments, int tubeSegments) {
  constexpr double kRing = 10.0, kTube = 3.0, kTwoPi = 6.283185307179586;
  // Every grid point is computed once, so shared corners are bitwise equal.
  std::vector<Point3f> grid(std::size_t(ringSegments) * tubeSegments);
  for (int u = 0; u < ringSegments; ++u) {
    for (int v = 0; v < tubeSegments; ++v) {
      // Grid point (u, v) sits at angle a around the ring and b around the tube, so the torus
      // spans −13…13 in x and y and −3…3 in z.
      const double a = kTwoPi * u / ringSegments, b = kTwoPi * v / tubeSegments;
      grid[std::size_t(u) * tubeSegments + v] = {float((kRing + kTube * std::cos(b)) * std::cos(a)),
                                                 float((kRing + kTube * std::cos(b)) * std::sin(a)),
                                                 float(kTube * std::sin(b))};
    }
  }
  auto at = [&](int u, int v) {
    // Indices wrap, so the last row and column reuse the first grid points and the surface is
    // closed.
    return grid[std::size_t(u % ringSegments) * tubeSegments + v % tubeSegments];
  };
  std::vector<Facet> facets;
  facets.reserve(2 * grid.size());
  for (int u = 0; u < ringSegments; ++u) {
    for (int v = 0; v < tubeSegments; ++v) {
      // The file's normals are left for the reader to compute.
      facets.push_back({{0, 0, 0}, {at(u, v), at(u + 1, v), at(u + 1, v + 1)}});
      // Both triangles of a cell share the diagonal from (u, v) to (u + 1, v + 1) and run in the
      // same winding.
      facets.push_back({{0, 0, 0}, {at(u, v), at(u + 1, v + 1), at(u, v + 1)}});
    }
  }
  return facets;
}

}  // namespace faltrix::test

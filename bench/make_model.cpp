// faltrix_make_model binary|ascii TRIANGLES FILE: writes a closed torus of about TRIANGLES facets
// as an STL file for the peer comparison, streaming, so that 10 million facets need little memory.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes a closed torus with centre radius 100 and tube radius 30 as binary or ASCII STL, one
// facet at a time straight to the file, so memory stays flat at any count. main picks the grid
// from the wanted count, writes the header, two facets per grid cell from the wrapping at()
// lambda, then the ASCII footer; writeFacet emits one facet in either encoding.
struct Point {
  float x, y, z;
};

void writeFacet(std::FILE* out, bool ascii, const Point (&c)[3]) {
  if (ascii) {
    std::fprintf(out, "  facet normal 0 0 0\n    outer loop\n");
    for (const Point& p : c) std::fprintf(out, "      vertex %.9g %.9g %.9g\n", p.x, p.y, p.z);
    std::fprintf(out, "    endloop\n  endfacet\n");
    return;
  }
  // A binary facet is 50 bytes: a zero normal, three 12-byte vertices at offsets 12, 24 and 36,
  // and two zero attribute bytes.
  unsigned char record[50] = {};
  for (int k = 0; k < 3; ++k) std::memcpy(record + 12 + 12 * k, &c[k], 12);
  std::fwrite(record, 1, sizeof record, out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "binary") != 0 && std::strcmp(argv[1], "ascii") != 0)) {
    std::fprintf(stderr, "usage: faltrix_make_model binary|ascii TRIANGLES FILE\n");
    return 2;
  }
  const bool ascii = std::strcmp(argv[1], "ascii") == 0;
  const long wanted = std::atol(argv[2]);
  // The ring gets about four times as many segments as the tube: 1,000,000 wanted gives tube 353
  // and ring 1416, so 999,696 facets, the count written in the header.
  const int tube = std::max(3, static_cast<int>(std::sqrt(wanted / 8.0)));
  const int ring = std::max(3, static_cast<int>(wanted / (2L * tube)));
  std::FILE* out = std::fopen(argv[3], "wb");
  if (!out) {
    std::perror(argv[3]);
    return 1;
  }
  constexpr double kTwoPi = 6.283185307179586;
  auto at = [&](int u, int v) {
    const double a = kTwoPi * (u % ring) / ring, b = kTwoPi * (v % tube) / tube;
    return Point{float((100 + 30 * std::cos(b)) * std::cos(a)),
                 float((100 + 30 * std::cos(b)) * std::sin(a)), float(30 * std::sin(b))};
  };
  const uint32_t count = 2u * ring * tube;
  if (ascii) {
    std::fprintf(out, "solid torus\n");
  } else {
    char header[80] = "torus";
    std::fwrite(header, 1, sizeof header, out);
    std::fwrite(&count, 4, 1, out);
  }
  for (int u = 0; u < ring; ++u) {
    for (int v = 0; v < tube; ++v) {
      writeFacet(out, ascii, {at(u, v), at(u + 1, v), at(u + 1, v + 1)});
      writeFacet(out, ascii, {at(u, v), at(u + 1, v + 1), at(u, v + 1)});
    }
  }
  if (ascii) std::fprintf(out, "endsolid torus\n");
  return std::fclose(out) == 0 ? 0 : 1;
}

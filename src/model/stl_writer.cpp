/*
 * Turns the store's triangles into STL bytes: 50-byte little-endian facets built in a stack buffer
 * for the binary form, and one text piece per facet with C-locale scientific numbers for the ASCII
 * form. Both writers look up each corner through triangleVertices into the shared points. Both
 * hand their bytes to the ReplacingFile and stop their facet loop as soon as out.ok() turns false.
 */
#include "model/stl_writer.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace faltrix {

namespace {

constexpr std::size_t kHeaderSize = 80;
constexpr std::size_t kFacetSize = 50;
// The ASCII writer shows progress only from 30,000 triangles on (triangleCount > 29,999).
constexpr int32_t kAsciiProgressAbove = 29'999;

void putUint32(char* out, uint32_t value) {
  // Byte i holds bits 8i to 8i+7, so 0x01020304 goes out as 04 03 02 01 whatever the host's byte
  // order.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void putFloats(char* out, const Point3f& values) {
  // Each float is written as its IEEE bit pattern through putUint32: four bytes per coordinate,
  // twelve per point.
  for (int i = 0; i < 3; ++i) putUint32(out + 4 * i, std::bit_cast<uint32_t>(values[i]));
}

// "%e" of the C library in the C locale: a GUI may have switched LC_NUMERIC to a decimal comma.
void appendScientific(std::string& out, float value) {
  char digits[32];
  // Precision 6 in scientific form gives the shape of %e, so 1.5f becomes 1.500000e+00; 32 bytes
  // hold the longest such number.
  const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                    std::chars_format::scientific, 6);
  out.append(digits, result.ptr);
}

void appendTriple(std::string& out, const char* prefix, const Point3f& values) {
  out += prefix;
  for (int i = 0; i < 3; ++i) {
    out += ' ';
    appendScientific(out, values[i]);
  }
  out += "\r\n";
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The second white-space separated word of the title, empty when there is none.
std::string secondWord(const std::string& title) {
  std::size_t i = 0;
  // skip(true) steps over blanks and skip(false) over a word. For "  part  A1 x" the first three
  // calls leave i at "A1", and the last one ends the word there, so "A1" is returned.
  const auto skip = [&](bool blanks) {
    while (i < title.size() && isBlank(title[i]) == blanks) ++i;
  };
  skip(true);
  skip(false);
  skip(true);
  const std::size_t start = i;
  skip(false);
  return title.substr(start, i - start);
}

}  // namespace

void writeBinaryStl(const CFaltrixDoc& doc, ReplacingFile& out) {
  std::string header = doc.title().substr(0, kHeaderSize);
  // A longer title has already been cut to 80 bytes and a shorter one is padded with blanks, so
  // the header is always exactly 80 bytes.
  header.resize(kHeaderSize, ' ');
  out.write(header);
  char count[4];
  putUint32(count, static_cast<uint32_t>(doc.triangleCount));
  out.write(count, sizeof count);

  char facet[kFacetSize];
  for (int32_t t = 0; t < doc.triangleCount && out.ok(); ++t) {
    putFloats(facet, doc.triangleNormals[t]);
    // The normal fills bytes 0 to 11 and the corners fill 12, 24 and 36; bytes 48 and 49 form the
    // attribute word.
    for (int k = 0; k < 3; ++k)
      putFloats(facet + 12 + 12 * k, doc.points[doc.triangleVertices[t][k]]);
    facet[48] = facet[49] = 0;
    out.write(facet, sizeof facet);
  }
}

void writeAsciiStl(CFaltrixDoc& doc, ReplacingFile& out) {
  if (doc.triangleCount > kAsciiProgressAbove) {
    doc.openProgressBar("ASCII Datei wird geschrieben ...");
    doc.startProgress(doc.triangleCount);
  }
  const std::string title = doc.title();
  // The title is kept in a local variable because the closing line takes its second word from it.
  out.write("solid " + title + "\r\n");

  std::string piece;
  for (int32_t t = 0; t < doc.triangleCount && out.ok(); ++t) {
    piece.clear();
    appendTriple(piece, " facet normal", doc.triangleNormals[t]);
    piece += "  outer loop\r\n";
    for (int k = 0; k < 3; ++k)
      appendTriple(piece, "   vertex", doc.points[doc.triangleVertices[t][k]]);
    piece += "  endloop\r\n endfacet\r\n";
    out.write(piece);
    doc.advanceProgress(t);
  }

  // Only the title's second word closes the solid, e.g. "endsolid A1" for the title "part A1 x".
  const std::string word = secondWord(title);
  out.write(word.empty() ? std::string("endsolid\r\n") : "endsolid " + word + "\r\n");
  doc.closeProgressBar();
}

}  // namespace faltrix

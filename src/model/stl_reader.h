// The two STL readers. Each either declines (the file is not of its kind; only modelTitle and
// missingNormalCount may have been touched) or accepts and fills the store: title, asciiFormat,
// shared points, triangles with unit normals (missing ones computed and counted), degenerate
// triangles removed, facets with a NaN or infinite coordinate left out (nonfiniteRemovedOnRead),
// bounding box. The analysis proper runs afterwards (load pipeline).
// Both expect an emptied store with pointTolerance 0 and take regular files only. Facets beyond
// MaxTriangles are left out, and an incomplete last facet is dropped without a trace; the result
// tells the caller what was left out. With processorCount ≥ 2, binary files of 50,000 facets or
// more and ASCII files of 1,000,000 bytes or more are read in two parts on two threads, with the
// same store as on one.
#pragma once

#include <cstdint>
#include <string>

#include "model/modelstore.h"

namespace faltrix {

// The first "facet" line of an ASCII file, and so its "solid" line, must lie within its first this
// many bytes; real files have it within the first few hundred. A text that begins with
// "solid" but holds no facets is not walked to the end of a file of gigabytes.
inline constexpr int64_t kAsciiFacetSearchBytes = 4 << 20;

struct StlReadResult {
  bool accepted = false;
  bool capacityReached =
      false;               // the file holds more facets than MaxTriangles; the rest is left out
  bool shortRead = false;  // the file ended before the length it had when reading began, or a read
                           // failed: the model holds what could be read
  // Declined because the memory for the reading could not be had, not because of the file.
  bool memoryShort = false;
  // ASCII only; reading stopped before the end of the file, the rest is not read:
  int64_t zeroByteAt = -1;  // where the text ended at a zero byte in place of a line, or −1 (also
                            // when that byte ends the file)
  bool noFacetNearStart = false;  // no "facet" line began within kAsciiFacetSearchBytes bytes
  explicit operator bool() const { return accepted; }
};

// ASCII STL: the first non-empty line begins with "solid" (any case); lines beginning with
// "facet" and "vertex" give the facets. Declines a file that has the exact length of a binary STL
// file with at least one facet, whatever its header says, and one whose text ends (zero byte,
// kAsciiFacetSearchBytes) before its "solid" line. A text that ends early otherwise gives the
// facets before its end, and the result says why it ended. Opens the progress bar for files of
// 6,000,000 bytes or more and leaves it open for the analysis.
StlReadResult readAsciiStl(CFaltrixDoc& doc, const std::string& path);

// Whether one of the two readers takes the file at `path`: a binary STL file of its exact length,
// or a text whose first line begins with "solid". Reads the head only and touches no store, so a
// caller can keep its model when the file would be refused.
bool isStlFile(const std::string& path);

// Binary STL: 80-byte header, unsigned 32-bit count n ≥ 1, n facets of 50 bytes, and nothing else.
// Opens the progress bar from 30,000 facets on and leaves it open for the analysis.
StlReadResult readBinaryStl(CFaltrixDoc& doc, const std::string& path);

}  // namespace faltrix

/*
 * Compares two analysed documents and describes their differences as text, one finding per line,
 * empty when they match. Counters come first and end the check if they differ. Then the bounds and
 * each per-triangle array are compared byte for byte. Last, both documents are saved as binary and
 * as ASCII STL and the file bytes compared.
 */
#include "support/store_compare.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "model/replacing_file.h"
#include "model/stl_writer.h"
#include "support/stl_files.h"

namespace faltrix::test {
namespace {

std::string savedBytes(CFaltrixDoc& doc, bool ascii, const TempDir& dir) {
  // Both documents are saved to this one path in turn; each call reads its file back before the
  // next save overwrites it.
  const std::string path = dir.file(ascii ? "saved_ascii.stl" : "saved_binary.stl");
  ReplacingFile out(path);
  ascii ? writeAsciiStl(doc, out) : writeBinaryStl(doc, out);
  // A failed save yields a marker text, so two failed saves compare equal.
  if (!out.commit()) return "(not saved)";
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

template <typename T>
bool sameEntries(const FixedArray<T>& a, const FixedArray<T>& b, int32_t n) {
  // n ≤ 0 returns before memcmp. Bytewise, so -0.0 and 0.0 differ while two NaNs with equal bits
  // match.
  return n <= 0 || std::memcmp(a.data(), b.data(), sizeof(T) * n) == 0;
}

}  // namespace

std::string storeDifferences(CFaltrixDoc& a, CFaltrixDoc& b) {
  std::ostringstream out;
  // A mismatch prints all of a's counters, a slash, then b's in the same order.
  const auto counters = [](const CFaltrixDoc& d) {
    return std::vector<int32_t>{d.pointCount,
                                d.triangleCount,
                                d.degenerateRemovedOnRead,
                                d.nonfiniteRemovedOnRead,
                                d.degenerateRemovedByWeld,
                                d.boundarySegmentCount,
                                d.mergedPointCount,
                                d.duplicateTriangleCount,
                                d.duplicatesRemovedCount,
                                d.reversedNormalCount,
                                d.isolatedTriangleCount,
                                d.missingNormalCount,
                                d.meshCount,
                                d.orientationCorrected,
                                d.geometryRepaired,
                                d.topologyRecomputed};
  };
  // Returning here keeps the array checks below, which use a's counts, from reading past b's
  // entries.
  if (counters(a) != counters(b)) {
    out << "counters:";
    for (int32_t v : counters(a)) out << ' ' << v;
    out << " /";
    for (int32_t v : counters(b)) out << ' ' << v;
    out << '\n';
    return out.str();
  }
  // Compared by bits, so -0.0 against 0.0 counts as a difference.
  if (std::memcmp(&a.boundsMin, &b.boundsMin, sizeof a.boundsMin) != 0 ||
      std::memcmp(&a.boundsMax, &b.boundsMax, sizeof a.boundsMax) != 0) {
    out << "bounds\n";
  }
  // The counters matched, so this count holds for b too.
  const int32_t n = a.triangleCount;
  const std::pair<const char*, bool> arrays[] = {
      {"points", sameEntries(a.points, b.points, a.pointCount)},
      {"triangleVertices", sameEntries(a.triangleVertices, b.triangleVertices, n)},
      {"triangleNormals", sameEntries(a.triangleNormals, b.triangleNormals, n)},
      {"triangleNeighbours", sameEntries(a.triangleNeighbours, b.triangleNeighbours, n)},
      {"edgeMatchCodes", sameEntries(a.edgeMatchCodes, b.edgeMatchCodes, n)},
      {"meshIds", sameEntries(a.meshIds, b.meshIds, n)},
      {"orientationSigns", sameEntries(a.orientationSigns, b.orientationSigns, n)},
      {"triangleMinX", sameEntries(a.triangleMinX, b.triangleMinX, n)},
      {"triangleMinY", sameEntries(a.triangleMinY, b.triangleMinY, n)},
      {"triangleMinZ", sameEntries(a.triangleMinZ, b.triangleMinZ, n)},
      {"triangleMaxX", sameEntries(a.triangleMaxX, b.triangleMaxX, n)},
      {"triangleMaxY", sameEntries(a.triangleMaxY, b.triangleMaxY, n)},
      {"triangleMaxZ", sameEntries(a.triangleMaxZ, b.triangleMaxZ, n)},
  };
  for (const auto& [name, same] : arrays) {
    if (!same) out << name << '\n';
  }
  // One folder serves all four saves and is removed on return.
  const TempDir dir;
  for (bool ascii : {false, true}) {
    if (savedBytes(a, ascii, dir) != savedBytes(b, ascii, dir)) {
      out << (ascii ? "saved ASCII bytes\n" : "saved binary bytes\n");
    }
  }
  return out.str();
}

}  // namespace faltrix::test

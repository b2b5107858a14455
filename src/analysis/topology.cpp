#include "analysis/topology.h"

#include <algorithm>

#include "analysis/fork_join.h"
#include "analysis/neighbour_search.h"
#include "analysis/triangle_order.h"

namespace faltrix {
namespace {

constexpr int32_t kTwoThreadTriangleMinimum = 50'000;

// Remaps triangles begin … end − 1 and appends the degenerate ones to `degenerate`.
void remapRange(CFaltrixDoc& doc, const std::vector<int32_t>& pointMap, int32_t begin, int32_t end,
                std::vector<int32_t>& degenerate) {
  for (int32_t t = begin; t < end; ++t) {
    Corners& c = doc.triangleVertices[t];
    for (int32_t& corner : c) corner = pointMap[corner];
    // Rotating keeps the orientation; then two tests catch every pair of equal indices.
    std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
    if (c[1] == c[0] || c[1] == c[2] || c[2] == c[0]) degenerate.push_back(t);
  }
}

// Moves every triangle not in the ascending list `removed` down over the removed ones.
void removeTriangles(CFaltrixDoc& doc, const std::vector<int32_t>& removed) {
  int32_t kept = removed.front();
  std::size_t next = 0;
  for (int32_t t = removed.front(); t < doc.triangleCount; ++t) {
    if (next < removed.size() && removed[next] == t) {
      ++next;
      continue;
    }
    doc.triangleVertices[kept] = doc.triangleVertices[t];
    doc.triangleNormals[kept] = doc.triangleNormals[t];
    ++kept;
  }
  doc.triangleCount = kept;
}

bool sameBox(const CFaltrixDoc& doc, int32_t a, int32_t b) {
  return doc.triangleMinX[a] == doc.triangleMinX[b] && doc.triangleMinY[a] == doc.triangleMinY[b] &&
         doc.triangleMinZ[a] == doc.triangleMinZ[b] && doc.triangleMaxX[a] == doc.triangleMaxX[b] &&
         doc.triangleMaxY[a] == doc.triangleMaxY[b] && doc.triangleMaxZ[a] == doc.triangleMaxZ[b];
}

// Same corner 0 and the same two other corners in either order.
bool sameCorners(const Corners& a, const Corners& b) {
  return a[0] == b[0] && (a[1] == b[1] || a[1] == b[2]) && (a[2] == b[1] || a[2] == b[2]);
}

// Counts duplicate pairs among neighbours in the order with equal boxes; with removeDuplicates
// every later copy is marked and compacted away.
void findDuplicates(CFaltrixDoc& doc) {
  const int32_t n = doc.triangleCount;
  std::vector<uint8_t> removed(n, 0);
  doc.duplicateTriangleCount = 0;
  doc.duplicatesRemovedCount = 0;
  for (int32_t j = 0; j < n - 1; ++j) {
    if (removed[j]) continue;
    for (int32_t k = j + 1; k < n && sameBox(doc, j, k); ++k) {
      if (!sameCorners(doc.triangleVertices[j], doc.triangleVertices[k])) continue;
      ++doc.duplicateTriangleCount;
      if (doc.removeDuplicates) {
        ++doc.duplicatesRemovedCount;
        removed[k] = 1;
      }
    }
  }
  if (doc.duplicatesRemovedCount == 0) return;
  int32_t kept = 1;
  for (int32_t t = 1; t < n; ++t) {
    if (removed[t]) continue;
    doc.triangleVertices[kept] = doc.triangleVertices[t];
    doc.triangleNormals[kept] = doc.triangleNormals[t];
    doc.triangleMinX[kept] = doc.triangleMinX[t];
    doc.triangleMinY[kept] = doc.triangleMinY[t];
    doc.triangleMinZ[kept] = doc.triangleMinZ[t];
    doc.triangleMaxX[kept] = doc.triangleMaxX[t];
    doc.triangleMaxY[kept] = doc.triangleMaxY[t];
    doc.triangleMaxZ[kept] = doc.triangleMaxZ[t];
    ++kept;
  }
  doc.triangleCount = kept;
  doc.geometryRepaired = 1;
}

}  // namespace

void remapAndRemoveDegenerate(CFaltrixDoc& doc, const std::vector<int32_t>& pointMap) {
  const int32_t n = doc.triangleCount;
  const int32_t half = n / 2;
  std::vector<int32_t> degenerate, callerDegenerate;
  // Half-open ranges: with no triangle neither half touches the arrays.
  forkJoin(
      doc.processorCount >= 2 && n >= kTwoThreadTriangleMinimum,
      [&] { remapRange(doc, pointMap, 0, half, degenerate); },
      [&] { remapRange(doc, pointMap, half, n, callerDegenerate); });
  degenerate.insert(degenerate.end(), callerDegenerate.begin(), callerDegenerate.end());
  doc.degenerateRemovedOnRead = static_cast<int32_t>(degenerate.size());
  if (degenerate.empty()) return;
  removeTriangles(doc, degenerate);
  doc.geometryRepaired = 1;
}

void analyseGeometry(CFaltrixDoc& doc) {
  if (doc.triangleCount < 1) return;
  orderTriangles(doc);
  findDuplicates(doc);
  findNeighbours(doc);
}

}  // namespace faltrix

#include "analysis/topology.h"

#include <algorithm>
#include <array>
#include <climits>

#include "analysis/corner_table.h"
#include "analysis/fork_join.h"
#include "analysis/neighbour_search.h"
#include "analysis/triangle_order.h"
#include "analysis/two_thread_sizes.h"

namespace faltrix {
namespace {

// The triangles that the remap removes, ascending, and how many of them had a non-finite
// coordinate.
struct RemovedTriangles {
  std::vector<int32_t> triangles;
  int32_t nonFinite = 0;
};

// Remaps triangles begin … end − 1 and appends the degenerate ones and those the readers left out
// (kNonFiniteFacet) to `removed`.
void remapRange(CFaltrixDoc& doc, const std::vector<CornerMapPart>& parts, int32_t begin,
                int32_t end, RemovedTriangles& removed) {
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const int32_t partEnd = k + 1 < parts.size() ? parts[k + 1].firstTriangle : doc.triangleCount;
    const int32_t* pointMap = parts[k].map;
    for (int32_t t = std::max(begin, parts[k].firstTriangle); t < std::min(end, partEnd); ++t) {
      Corners& c = doc.triangleVertices[t];
      if (c == kNonFiniteFacet) {
        removed.triangles.push_back(t);
        ++removed.nonFinite;
        continue;
      }
      for (int32_t& corner : c) corner = pointMap[corner];
      // Rotating keeps the orientation; then two tests catch every pair of equal indices.
      std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
      if (c[1] == c[0] || c[1] == c[2] || c[2] == c[0]) removed.triangles.push_back(t);
    }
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

// Copies are triangles with the same box, the same corner 0 and the same two other corners in
// either order: the key of a triangle within its run of equal boxes.
using CopyKey = std::array<int32_t, 4>;  // corner 0, smaller and larger other corner, triangle

CopyKey copyKeyOf(const CFaltrixDoc& doc, int32_t t) {
  const Corners& c = doc.triangleVertices[t];
  return {c[0], std::min(c[1], c[2]), std::max(c[1], c[2]), t};
}

// Counts the copies in the run first … last of equal boxes: every pair of copies, or, with
// removeDuplicates, every copy after the first of its kind, which is marked for removal. Sorting
// the keys keeps a run of many triangles with one box from comparing each with each.
int64_t countCopiesInRun(const CFaltrixDoc& doc, int32_t first, int32_t last,
                         std::vector<CopyKey>& keys, FixedArray<uint8_t>& removed) {
  keys.clear();
  for (int32_t t = first; t <= last; ++t) keys.push_back(copyKeyOf(doc, t));
  std::sort(keys.begin(), keys.end());
  int64_t pairs = 0;
  for (std::size_t i = 0, end; i < keys.size(); i = end) {
    end = i + 1;
    while (end < keys.size() &&
           std::equal(keys[i].begin(), keys[i].begin() + 3, keys[end].begin())) {
      if (doc.removeDuplicates) removed[keys[end][3]] = 1;
      ++end;
    }
    const int64_t copies = static_cast<int64_t>(end - i);
    pairs += doc.removeDuplicates ? copies - 1 : copies * (copies - 1) / 2;
  }
  return pairs;
}

// Counts the copies in the runs of equal boxes that start in first … last − 1 (boxes compared as
// floats, as the order compares them: −0.0 equals +0.0). Every box is computed once.
int64_t countCopiesInRuns(const CFaltrixDoc& doc, int32_t first, int32_t last,
                          FixedArray<uint8_t>& removed) {
  std::vector<CopyKey> keys;
  int64_t pairs = 0;
  const int32_t n = doc.triangleCount;
  TriangleBox box = first < last ? triangleBox(doc, first) : TriangleBox{};
  for (int32_t start = first; start < last;) {
    int32_t end = start;
    TriangleBox following{};
    while (end + 1 < n && (following = triangleBox(doc, end + 1)) == box) ++end;
    if (end > start) pairs += countCopiesInRun(doc, start, end, keys, removed);
    start = end + 1;
    box = following;
  }
  return pairs;
}

// The first triangle at or after `t` whose box differs from its predecessor's: a run of equal
// boxes never straddles it.
int32_t runStartFrom(const CFaltrixDoc& doc, int32_t t) {
  while (t > 0 && t < doc.triangleCount && triangleBox(doc, t) == triangleBox(doc, t - 1)) ++t;
  return t;
}

// Counts duplicate triangles, which lie in one run of equal boxes in the triangle order; with
// removeDuplicates every later copy is compacted away.
void findDuplicates(CFaltrixDoc& doc) {
  const int32_t n = doc.triangleCount;
  // Zero from the kernel, and without removeDuplicates never touched.
  FixedArray<uint8_t> removed(n);
  const int32_t middle = runStartFrom(doc, n / 2);
  int64_t pairs[2] = {0, 0};
  forkJoin(
      doc.processorCount >= 2 && n >= kTwoThreadTriangleMinimum,
      [&] { pairs[0] = countCopiesInRuns(doc, 0, middle, removed); },
      [&] { pairs[1] = countCopiesInRuns(doc, middle, n, removed); });
  // Saturates rather than wraps when the model holds more than 65,535 copies of one triangle.
  doc.duplicateTriangleCount =
      static_cast<int32_t>(std::min<int64_t>(pairs[0] + pairs[1], INT32_MAX));
  doc.duplicatesRemovedCount = doc.removeDuplicates ? doc.duplicateTriangleCount : 0;
  if (doc.duplicatesRemovedCount == 0) return;
  int32_t kept = 1;
  for (int32_t t = 1; t < n; ++t) {
    if (removed[t]) continue;
    doc.triangleVertices[kept] = doc.triangleVertices[t];
    doc.triangleNormals[kept] = doc.triangleNormals[t];
    ++kept;
  }
  doc.triangleCount = kept;
  doc.geometryRepaired = 1;
}

}  // namespace

void remapAndRemoveDegenerate(CFaltrixDoc& doc, const std::vector<CornerMapPart>& parts) {
  const int32_t n = doc.triangleCount;
  const int32_t half = n / 2;
  RemovedTriangles removed, callerRemoved;
  // Half-open ranges: with no triangle neither half touches the arrays.
  forkJoin(
      doc.processorCount >= 2 && n >= kTwoThreadTriangleMinimum,
      [&] { remapRange(doc, parts, 0, half, removed); },
      [&] { remapRange(doc, parts, half, n, callerRemoved); });
  std::vector<int32_t>& triangles = removed.triangles;
  triangles.insert(triangles.end(), callerRemoved.triangles.begin(), callerRemoved.triangles.end());
  doc.nonfiniteRemovedOnRead = removed.nonFinite + callerRemoved.nonFinite;
  doc.degenerateRemovedOnRead = static_cast<int32_t>(triangles.size()) - doc.nonfiniteRemovedOnRead;
  if (triangles.empty()) return;
  removeTriangles(doc, triangles);
  doc.geometryRepaired = 1;
}

void analyseGeometry(CFaltrixDoc& doc) {
  if (doc.triangleCount < 1) return;
  // One working memory for the order and the neighbour search: each page is cleared by the
  // kernel once instead of once for each of the five arrays that used to take it in turn.
  static_assert(kNeighbourWorkspacePerTriangle >= kOrderWorkspacePerTriangle);
  FixedArray<std::byte> workspace(kNeighbourWorkspacePerTriangle *
                                  static_cast<std::size_t>(doc.triangleCount));
  orderTriangles(doc, workspace);
  findDuplicates(doc);
  findNeighbours(doc, workspace);
}

}  // namespace faltrix

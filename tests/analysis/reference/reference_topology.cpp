#include <algorithm>
#include <array>
#include <vector>

#include "analysis/edge_match.h"
#include "analysis/fork_join.h"
#include "analysis/reference/reference_analysis.h"
#include "analysis/reference/reference_quicksort.h"

namespace faltrix::reference {
namespace {

constexpr int32_t kTwoThreadTriangleMinimum = 50'000;

// Remaps triangles first … last and appends the degenerate ones to `degenerate`.
void remapRange(CFaltrixDoc& doc, const std::vector<int32_t>& pointMap, int32_t first, int32_t last,
                std::vector<int32_t>& degenerate) {
  for (int32_t t = first; t <= last; ++t) {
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

// minX, minY, minZ, maxX, maxY, maxZ: kept together so that a comparison touches one cache line.
using BoxKey = std::array<float, 6>;

BoxKey boxOf(const CFaltrixDoc& doc, int32_t t) {
  const Corners& c = doc.triangleVertices[t];
  const Point3f& a = doc.points[c[0]];
  const Point3f& b = doc.points[c[1]];
  const Point3f& d = doc.points[c[2]];
  BoxKey key;
  for (int axis = 0; axis < 3; ++axis) {
    key[axis] = std::min({a[axis], b[axis], d[axis]});
    key[axis + 3] = std::max({a[axis], b[axis], d[axis]});
  }
  return key;
}

// Lexicographic on the six values as floats; equal boxes by index, so that every run of the sort
// (one thread or two) gives the same order.
struct BoxLess {
  const BoxKey* keys;
  bool operator()(int32_t a, int32_t b) const {
    const BoxKey& p = keys[a];
    const BoxKey& q = keys[b];
    for (int i = 0; i < 6; ++i) {
      if (p[i] != q[i]) return p[i] < q[i];
    }
    return a < b;
  }
};

bool cornerAbove(const BoxKey& key, const Point3f& centre) {
  for (int axis = 0; axis < 3; ++axis) {
    if (key[axis] != centre[axis]) return key[axis] > centre[axis];
  }
  return false;
}

struct Partition {
  std::vector<int32_t> low, high;
};

// Splits first … last by the lower box corner against the model centre.
void partition(const std::vector<BoxKey>& keys, const Point3f& centre, int32_t first, int32_t last,
               Partition& result) {
  for (int32_t t = first; t <= last; ++t) {
    (cornerAbove(keys[t], centre) ? result.high : result.low).push_back(t);
  }
}

// Sorts with the model centre as the first pivot: every lower corner at or below the centre comes
// before every one above it, so the two parts sort independently on two threads.
void sortOnTwoThreads(const std::vector<BoxKey>& keys, const Point3f& centre,
                      std::vector<int32_t>& order, BoxLess less) {
  const int32_t n = static_cast<int32_t>(order.size());
  const int32_t half = (n + 1) / 2;
  Partition worker, caller;
  forkJoin(
      true, [&] { partition(keys, centre, 0, half - 1, worker); },
      [&] { partition(keys, centre, half, n - 1, caller); });
  auto out = order.begin();
  for (const auto* part : {&worker.low, &caller.low, &worker.high, &caller.high}) {
    out = std::copy(part->begin(), part->end(), out);
  }
  const int32_t lowCount = static_cast<int32_t>(worker.low.size() + caller.low.size());
  forkJoin(
      true, [&] { quicksortOrder(order.data(), 0, lowCount - 1, less); },
      [&] { quicksortOrder(order.data(), lowCount, n - 1, less); });
}

void orderTriangles(CFaltrixDoc& doc) {
  const int32_t n = doc.triangleCount;
  std::vector<BoxKey> keys(n);
  for (int32_t t = 0; t < n; ++t) keys[t] = boxOf(doc, t);

  const BoxLess less{keys.data()};
  std::vector<int32_t> order(n);
  if (doc.processorCount >= 2 && n >= kTwoThreadTriangleMinimum) {
    Point3f centre;
    for (int axis = 0; axis < 3; ++axis) {
      centre[axis] = (doc.boundsMin[axis] + doc.boundsMax[axis]) * 0.5f;
    }
    sortOnTwoThreads(keys, centre, order, less);
  } else {
    fillIdentity(order.data(), 0, n - 1);
    quicksortOrder(order.data(), 0, n - 1, less);
  }

  const std::vector<Corners> vertices(doc.triangleVertices.data(), doc.triangleVertices.data() + n);
  const std::vector<Point3f> normals(doc.triangleNormals.data(), doc.triangleNormals.data() + n);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t t = order[i];
    doc.triangleVertices[i] = vertices[t];
    doc.triangleNormals[i] = normals[t];
    const BoxKey& key = keys[t];
    doc.triangleMinX[i] = key[0];
    doc.triangleMinY[i] = key[1];
    doc.triangleMinZ[i] = key[2];
    doc.triangleMaxX[i] = key[3];
    doc.triangleMaxY[i] = key[4];
    doc.triangleMaxZ[i] = key[5];
  }
}

// The triangles around every point, each list ascending by triangle index.
class TrianglesAroundPoints {
 public:
  explicit TrianglesAroundPoints(const CFaltrixDoc& doc) : first_(doc.pointCount + 1, 0) {
    const int32_t n = doc.triangleCount;
    for (int32_t t = 0; t < n; ++t) {
      for (int32_t p : doc.triangleVertices[t]) ++first_[p + 1];
    }
    for (std::size_t p = 1; p < first_.size(); ++p) first_[p] += first_[p - 1];
    triangles_.resize(3 * static_cast<std::size_t>(n));
    std::vector<int32_t> fill(first_.begin(), first_.end() - 1);
    for (int32_t t = 0; t < n; ++t) {
      for (int32_t p : doc.triangleVertices[t]) triangles_[fill[p]++] = t;
    }
  }

  const int32_t* begin(int32_t point) const { return triangles_.data() + first_[point]; }
  const int32_t* end(int32_t point) const { return triangles_.data() + first_[point + 1]; }

 private:
  std::vector<int32_t> first_;
  std::vector<int32_t> triangles_;
};

// Every later triangle that shares an edge of k holds both its end points, so the triangles
// around the edge's first point are all the candidates there are; they are met in ascending
// order, as a scan through the box order would meet them.
void findNeighbours(CFaltrixDoc& doc) {
  const int32_t n = doc.triangleCount;
  for (int32_t t = 0; t < n; ++t) {
    doc.triangleNeighbours[t] = {-1, -1, -1};
    doc.edgeMatchCodes[t] = {0, 0, 0};
  }
  if (doc.progressBar) {
    doc.reporter->setProgressText("Schritt 2: Geometrie wird analysiert ...");
    doc.reporter->setProgressRange(0, 100);
    doc.startProgress(n);
  }
  const TrianglesAroundPoints around(doc);

  for (int32_t k = 0; k < n - 1; ++k) {
    doc.advanceProgress(k);
    for (int32_t edge = 0; edge < 3; ++edge) {
      if (doc.triangleNeighbours[k][edge] != -1) continue;
      const int32_t start = doc.triangleVertices[k][edge];
      const int32_t* candidate = std::upper_bound(around.begin(start), around.end(start), k);
      int32_t partner = -1;
      int32_t partnerEdge = 0;
      for (; candidate != around.end(start); ++candidate) {
        const int32_t a = *candidate;
        const auto match = matchTriangleEdge(doc, k, edge, a);
        if (!match) continue;
        if (doc.triangleNeighbours[k][edge] == -1) {
          linkEdges(doc, k, edge, a, *match);
          partner = a;
          partnerEdge = match->edge;
        } else {
          // A third triangle on the edge: none of them has a neighbour there.
          doc.triangleNeighbours[k][edge] = -2;
          doc.triangleNeighbours[a][match->edge] = -2;
          doc.triangleNeighbours[partner][partnerEdge] = -2;
          doc.edgeMatchCodes[k][edge] = 0;
          doc.edgeMatchCodes[a][match->edge] = 0;
          doc.edgeMatchCodes[partner][partnerEdge] = 0;
        }
      }
    }
  }
}

}  // namespace

void remapAndRemoveDegenerate(CFaltrixDoc& doc, const std::vector<int32_t>& pointMap) {
  const int32_t n = doc.triangleCount;
  std::vector<int32_t> degenerate, callerDegenerate;
  forkJoin(
      doc.processorCount >= 2 && n >= kTwoThreadTriangleMinimum,
      [&] { remapRange(doc, pointMap, 0, n / 2, degenerate); },
      [&] { remapRange(doc, pointMap, n / 2 + 1, n - 1, callerDegenerate); });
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

}  // namespace faltrix::reference

/*
 * Re-sorts the store's points and triangles when their order is broken. Each resort computes a
 * permutation and moves every array indexed by the same item through permute(). It then inverts
 * the permutation into newIndex to renumber references: triangle corners after a point sort,
 * neighbour entries after a triangle sort. restoreOrder checks each order first and sorts only
 * what is out of order.
 */
#include "transform/model_resort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "analysis/point_search.h"
#include "analysis/radix_order.h"
#include "analysis/triangle_order.h"
#include "analysis/two_thread_sizes.h"

namespace faltrix {

namespace {

// Element i of the array becomes the former element order[i] (n elements).
template <typename T>
void permute(FixedArray<T>& array, const int32_t* order, int32_t n) {
  // A separate copy is needed because order may name elements already overwritten. Example: order
  // {2,0,1} on {a,b,c} gives {c,a,b}.
  std::vector<T> moved(n);
  for (int32_t i = 0; i < n; ++i) moved[i] = array[order[i]];
  std::copy(moved.begin(), moved.end(), array.data());
}

bool pointLess(const Point3f& a, const Point3f& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

struct TriangleKeyLess {
  const CFaltrixDoc& doc;
  bool operator()(int32_t a, int32_t b) const {
    const float ka[6] = {doc.triangleMinX[a], doc.triangleMinY[a], doc.triangleMinZ[a],
                         doc.triangleMaxX[a], doc.triangleMaxY[a], doc.triangleMaxZ[a]};
    const float kb[6] = {doc.triangleMinX[b], doc.triangleMinY[b], doc.triangleMinZ[b],
                         doc.triangleMaxX[b], doc.triangleMaxY[b], doc.triangleMaxZ[b]};
    // Lexicographic on the six bounds, minima before maxima.
    return std::lexicographical_compare(ka, ka + 6, kb, kb + 6);
  }
};

// The order of the triangles by their six bounds as floats (−0.0 equals +0.0, NaNs by their
// ascending keys), equal keys by index: the order of a stable sort.
FixedArray<int32_t> sortedTriangleOrder(const CFaltrixDoc& doc) {
  const int32_t n = doc.triangleCount;
  FixedArray<int32_t> order(n);
  const auto keysOf = [&doc](int32_t t) {
    return std::array<uint32_t, 6>{
        ascendingFloatKey(doc.triangleMinX[t]), ascendingFloatKey(doc.triangleMinY[t]),
        ascendingFloatKey(doc.triangleMinZ[t]), ascendingFloatKey(doc.triangleMaxX[t]),
        ascendingFloatKey(doc.triangleMaxY[t]), ascendingFloatKey(doc.triangleMaxZ[t])};
  };
  // Two threads only with at least two processors and at least kTwoThreadTriangleMinimum
  // triangles.
  radixSortOrder(n, order.data(), keysOf,
                 doc.processorCount >= 2 && n >= kTwoThreadTriangleMinimum);
  return order;
}

}  // namespace

bool pointsAscending(const CFaltrixDoc& doc) {
  return std::is_sorted(doc.points.data(), doc.points.data() + doc.pointCount, pointLess);
}

bool trianglesAscending(const CFaltrixDoc& doc) {
  const TriangleKeyLess less{doc};
  for (int32_t t = 1; t < doc.triangleCount; ++t) {
    // Only a triangle strictly below its predecessor breaks the order; equal keys pass.
    if (less(t, t - 1)) return false;
  }
  return true;
}

void restoreOrder(CFaltrixDoc& doc) {
  if (!pointsAscending(doc)) resortPoints(doc);
  if (!trianglesAscending(doc)) resortTriangles(doc);
}

void resortPoints(CFaltrixDoc& doc) {
  const int32_t n = doc.pointCount;
  // An empty point list returns at once, before any allocation.
  if (n < 1) return;
  std::vector<int32_t> order(n);
  sortPoints(doc.points.data(), n, order.data(), doc.processorCount);
  std::vector<int32_t> newIndex(n);
  // Inverts the order into old index → new index. Example: order {2,0,1} gives newIndex {1,2,0}.
  for (int32_t i = 0; i < n; ++i) newIndex[order[i]] = i;
  permute(doc.points, order.data(), n);
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    for (int32_t& corner : doc.triangleVertices[t]) corner = newIndex[corner];
  }
  computeBounds(doc);
}

void resortTriangles(CFaltrixDoc& doc) {
  const int32_t n = doc.triangleCount;
  if (n < 1) return;
  // The boxes are recomputed from the corners first, since the sort key reads them and coordinates
  // may have changed.
  computeTriangleBoxes(doc, 0, doc.triangleCount);
  const FixedArray<int32_t> order = sortedTriangleOrder(doc);
  if (!order) return;  // no memory: the triangles stay as they are
  // Every per-triangle array goes through the same order, so each triangle's rows stay together.
  permute(doc.triangleVertices, order.data(), n);
  permute(doc.triangleNeighbours, order.data(), n);
  permute(doc.meshIds, order.data(), n);
  permute(doc.triangleNormals, order.data(), n);
  for (FixedArray<float>* bound : {&doc.triangleMinX, &doc.triangleMaxX, &doc.triangleMinY,
                                   &doc.triangleMaxY, &doc.triangleMinZ, &doc.triangleMaxZ}) {
    permute(*bound, order.data(), n);
  }
  permute(doc.edgeMatchCodes, order.data(), n);
  permute(doc.orientationSigns, order.data(), n);
  permute(doc.triangleVisible, order.data(), n);

  std::vector<int32_t> newIndex(n);
  for (int32_t i = 0; i < n; ++i) newIndex[order[i]] = i;
  for (int32_t t = 0; t < n; ++t) {
    for (int32_t& neighbour : doc.triangleNeighbours[t]) {
      // Negative entries are left as they are; only non-negative indices are renumbered.
      if (neighbour >= 0) neighbour = newIndex[neighbour];
    }
  }
}

}  // namespace faltrix

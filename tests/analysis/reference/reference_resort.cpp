// The triangle re-sort after a transformation as it was before the radix sort: a stable
// comparison sort of the six float bounds, two halves merged.
#include <algorithm>
#include <vector>

#include "analysis/fork_join.h"
#include "analysis/reference/reference_analysis.h"
#include "analysis/triangle_order.h"

namespace faltrix::reference {
namespace {

constexpr int32_t kTwoThreadTriangles = 50'000;

// Slot i takes the old element order[i]. A scratch vector is needed because order can move any
// element into any slot.
template <typename T>
void permute(FixedArray<T>& array, const std::vector<int32_t>& order) {
  std::vector<T> moved(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) moved[i] = array[order[i]];
  std::copy(moved.begin(), moved.end(), array.data());
}

// Compares min x, y, z, then max x, y, z, with no index tie-break. std::stable_sort keeps equal
// boxes in their old relative order instead.
struct TriangleKeyLess {
  const CFaltrixDoc& doc;
  bool operator()(int32_t a, int32_t b) const {
    const float ka[6] = {doc.triangleMinX[a], doc.triangleMinY[a], doc.triangleMinZ[a],
                         doc.triangleMaxX[a], doc.triangleMaxY[a], doc.triangleMaxZ[a]};
    const float kb[6] = {doc.triangleMinX[b], doc.triangleMinY[b], doc.triangleMinZ[b],
                         doc.triangleMaxX[b], doc.triangleMaxY[b], doc.triangleMaxZ[b]};
    return std::lexicographical_compare(ka, ka + 6, kb, kb + 6);
  }
};

std::vector<int32_t> sortedTriangleOrder(const CFaltrixDoc& doc) {
  const int32_t n = doc.triangleCount;
  std::vector<int32_t> order(n);
  for (int32_t i = 0; i < n; ++i) order[i] = i;
  const TriangleKeyLess less{doc};
  const auto middle = order.begin() + n / 2;
  // The halves go to two threads only with two processors and at least 50,000 triangles. Both
  // sorts and the merge are stable, so the order is the same either way.
  forkJoin(
      doc.processorCount >= 2 && n >= kTwoThreadTriangles,
      [&] { std::stable_sort(order.begin(), middle, less); },
      [&] { std::stable_sort(middle, order.end(), less); });
  std::inplace_merge(order.begin(), middle, order.end(), less);
  return order;
}

}  // namespace

void resortTriangles(CFaltrixDoc& doc) {
  const int32_t n = doc.triangleCount;
  if (n < 1) return;
  // Boxes are recomputed from the moved points before the sort reads them.
  computeTriangleBoxes(doc, 0, doc.triangleCount);
  const std::vector<int32_t> order = sortedTriangleOrder(doc);
  permute(doc.triangleVertices, order);
  permute(doc.triangleNeighbours, order);
  permute(doc.meshIds, order);
  permute(doc.triangleNormals, order);
  for (FixedArray<float>* bound : {&doc.triangleMinX, &doc.triangleMaxX, &doc.triangleMinY,
                                   &doc.triangleMaxY, &doc.triangleMinZ, &doc.triangleMaxZ}) {
    permute(*bound, order);
  }
  permute(doc.edgeMatchCodes, order);
  permute(doc.orientationSigns, order);
  permute(doc.triangleVisible, order);

  // newIndex inverts order: the triangle at old index order[i] now sits at i. Neighbour links are
  // rewritten to new positions, and negative markers stay as they are.
  std::vector<int32_t> newIndex(n);
  for (int32_t i = 0; i < n; ++i) newIndex[order[i]] = i;
  for (int32_t t = 0; t < n; ++t) {
    for (int32_t& neighbour : doc.triangleNeighbours[t]) {
      if (neighbour >= 0) neighbour = newIndex[neighbour];
    }
  }
}

}  // namespace faltrix::reference

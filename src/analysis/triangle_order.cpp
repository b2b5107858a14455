#include "analysis/triangle_order.h"

#include <algorithm>
#include <vector>

#include "analysis/fork_join.h"
#include "analysis/order_quicksort.h"

namespace faltrix {
namespace {

constexpr int32_t kTwoThreadTriangleMinimum = 50'000;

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

}  // namespace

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

}  // namespace faltrix

#include "analysis/triangle_order.h"

#include <algorithm>

#include "analysis/fork_join.h"
#include "analysis/radix_order.h"

namespace faltrix {
namespace {

constexpr int32_t kTwoThreadTriangleMinimum = 50'000;

// Lexicographic on the six box values as floats (−0.0 equals +0.0), compared through their
// ascending keys so that NaNs order too; equal boxes by index, so that every run of the sort (one
// thread or two) gives the same order.
struct BoxLess {
  const FixedArray<float>* boxes[6];
  bool operator()(int32_t a, int32_t b) const {
    for (const FixedArray<float>* box : boxes) {
      const uint32_t ka = ascendingFloatKey((*box)[a]), kb = ascendingFloatKey((*box)[b]);
      if (ka != kb) return ka < kb;
    }
    return a < b;
  }
};

// Element i of `array` becomes its former element order[i], through `scratch` (n elements).
template <typename T>
void applyOrder(FixedArray<T>& array, const int32_t* order, int32_t n, FixedArray<T>& scratch,
                bool twoThreads) {
  const auto gather = [&](int32_t first, int32_t last) {
    for (int32_t i = first; i < last; ++i) scratch[i] = array[order[i]];
  };
  forkJoin(
      twoThreads, [&] { gather(0, n / 2); }, [&] { gather(n / 2, n); });
  std::copy(scratch.data(), scratch.data() + n, array.data());
}

}  // namespace

void computeTriangleBoxes(CFaltrixDoc& doc, int32_t first, int32_t last) {
  for (int32_t t = first; t < last; ++t) {
    const Corners& c = doc.triangleVertices[t];
    const Point3f& a = doc.points[c[0]];
    const Point3f& b = doc.points[c[1]];
    const Point3f& d = doc.points[c[2]];
    doc.triangleMinX[t] = std::min({a[0], b[0], d[0]});
    doc.triangleMinY[t] = std::min({a[1], b[1], d[1]});
    doc.triangleMinZ[t] = std::min({a[2], b[2], d[2]});
    doc.triangleMaxX[t] = std::max({a[0], b[0], d[0]});
    doc.triangleMaxY[t] = std::max({a[1], b[1], d[1]});
    doc.triangleMaxZ[t] = std::max({a[2], b[2], d[2]});
  }
}

void orderTriangles(CFaltrixDoc& doc) {
  const int32_t n = doc.triangleCount;
  const bool twoThreads = doc.processorCount >= 2 && n >= kTwoThreadTriangleMinimum;
  forkJoin(
      twoThreads, [&] { computeTriangleBoxes(doc, 0, n / 2); },
      [&] { computeTriangleBoxes(doc, n / 2, n); });

  const BoxLess less{{&doc.triangleMinX, &doc.triangleMinY, &doc.triangleMinZ, &doc.triangleMaxX,
                      &doc.triangleMaxY, &doc.triangleMaxZ}};
  FixedArray<int32_t> order(n);
  if (!order) return;  // no memory: the analysis goes on with the triangles as they were read
  if (!radixSortOrder(
          n, order.data(), [&](int32_t t) { return doc.triangleMinX[t]; }, less, twoThreads)) {
    for (int32_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.data(), order.data() + n, less);
  }

  FixedArray<Corners> corners(n);
  FixedArray<Point3f> vectors(n);
  FixedArray<float> values(n);
  if (!corners || !vectors || !values) return;
  applyOrder(doc.triangleVertices, order.data(), n, corners, twoThreads);
  applyOrder(doc.triangleNormals, order.data(), n, vectors, twoThreads);
  for (FixedArray<float>* box : {&doc.triangleMinX, &doc.triangleMinY, &doc.triangleMinZ,
                                 &doc.triangleMaxX, &doc.triangleMaxY, &doc.triangleMaxZ}) {
    applyOrder(*box, order.data(), n, values, twoThreads);
  }
}

}  // namespace faltrix

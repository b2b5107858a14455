#include "analysis/triangle_order.h"

#include <algorithm>

#include "analysis/fork_join.h"
#include "analysis/radix_order.h"
#include "analysis/two_thread_sizes.h"

namespace faltrix {
namespace {

bool twoThreadsFor(const CFaltrixDoc& doc) {
  return doc.processorCount >= 2 && doc.triangleCount >= kTwoThreadTriangleMinimum;
}

// Element i of `array` becomes its former element order[i], through `scratch` (room for n
// elements of T), on two threads when `twoThreads` is set.
template <typename T>
void applyOrder(FixedArray<T>& array, const int32_t* order, int32_t n, void* scratch,
                bool twoThreads) {
  T* moved = static_cast<T*>(scratch);
  const auto inHalves = [&](auto work) {
    forkJoin(
        twoThreads, [&] { work(0, n / 2); }, [&] { work(n / 2, n); });
  };
  inHalves([&](int32_t first, int32_t last) {
    commitReservedMemory(moved + first, std::size_t(last - first) * sizeof(T));
    for (int32_t i = first; i < last; ++i) moved[i] = array[order[i]];
  });
  inHalves([&](int32_t first, int32_t last) {
    std::copy(moved + first, moved + last, array.data() + first);
  });
}

}  // namespace

void computeTriangleBoxes(CFaltrixDoc& doc, int32_t first, int32_t last) {
  for (FixedArray<float>* values : {&doc.triangleMinX, &doc.triangleMinY, &doc.triangleMinZ,
                                    &doc.triangleMaxX, &doc.triangleMaxY, &doc.triangleMaxZ}) {
    values->commit(first, last);
  }
  for (int32_t t = first; t < last; ++t) {
    const TriangleBox box = triangleBox(doc, t);
    doc.triangleMinX[t] = box[0];
    doc.triangleMinY[t] = box[1];
    doc.triangleMinZ[t] = box[2];
    doc.triangleMaxX[t] = box[3];
    doc.triangleMaxY[t] = box[4];
    doc.triangleMaxZ[t] = box[5];
  }
}

void orderTriangles(CFaltrixDoc& doc, FixedArray<std::byte>& workspace) {
  const int32_t n = doc.triangleCount;
  const bool twoThreads = twoThreadsFor(doc);
  // No memory: the analysis goes on with the triangles as they were read.
  if (workspace.capacity() < kOrderWorkspacePerTriangle * std::size_t(n)) return;
  // The first 12 n bytes serve the radix sort, then the moves of corners and normals; the order
  // follows them.
  std::byte* scratch = workspace.data();
  int32_t* order = reinterpret_cast<int32_t*>(scratch + sizeof(Corners) * std::size_t(n));
  // The six box values as floats (−0.0 equals +0.0), compared through their ascending keys so
  // that NaNs order too.
  const auto keysOf = [&doc](int32_t t) {
    const TriangleBox box = triangleBox(doc, t);
    std::array<uint32_t, 6> keys;
    for (int i = 0; i < 6; ++i) keys[i] = ascendingFloatKey(box[i]);
    return keys;
  };
  const auto prefetchOf = [&doc](int32_t t) {
    for (const int32_t corner : doc.triangleVertices[t]) __builtin_prefetch(&doc.points[corner]);
  };
  const auto prefetchRowOf = [&doc](int32_t t) { __builtin_prefetch(&doc.triangleVertices[t]); };
  radixSortOrder(n, order, keysOf, twoThreads, prefetchOf, reinterpret_cast<uint32_t*>(scratch),
                 prefetchRowOf);

  // Corners and normals are both three 4-byte values: one scratch range serves both.
  static_assert(sizeof(Corners) == sizeof(Point3f) && sizeof(Corners) == 3 * sizeof(uint32_t));
  applyOrder(doc.triangleVertices, order, n, scratch, twoThreads);
  applyOrder(doc.triangleNormals, order, n, scratch, twoThreads);
}

}  // namespace faltrix

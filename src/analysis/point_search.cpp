#include "analysis/point_search.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>

#include "analysis/fork_join.h"
#include "analysis/radix_order.h"
#include "analysis/two_thread_sizes.h"
#include "analysis/weld_cells.h"
#include "geom/facet_normal.h"

namespace faltrix {
namespace {

constexpr int32_t kWeldGroupCapacity = 4'999;
constexpr int32_t kShortWeldWindow = 64;

bool bitwiseEqual(const Point3f& a, const Point3f& b) {
  return std::memcmp(a.data(), b.data(), sizeof(Point3f)) == 0;
}

// Minimum and maximum of points[first … end − 1] (first < end), compared through their keys: NaNs
// take part in the order, so the halves of two threads merge to what one pass gives.
void boundsOfRange(const Point3f* points, int32_t first, int32_t end, Point3f& low, Point3f& high) {
  low = high = points[first];
  std::array<uint32_t, 3> lowKeys, highKeys;
  for (int axis = 0; axis < 3; ++axis)
    lowKeys[axis] = highKeys[axis] = ascendingFloatKey(low[axis]);
  for (int32_t i = first + 1; i < end; ++i) {
    for (int axis = 0; axis < 3; ++axis) {
      const float value = points[i][axis];
      const uint32_t key = ascendingFloatKey(value);
      if (key < lowKeys[axis]) {
        low[axis] = value;
        lowKeys[axis] = key;
      } else if (key > highKeys[axis]) {
        high[axis] = value;
        highKeys[axis] = key;
      }
    }
  }
}

}  // namespace

void sortPoints(const Point3f* points, int32_t n, int32_t* order, int32_t processorCount) {
  // (x, y, z) ascending as floats (−0.0 equals +0.0), compared through their ascending keys so
  // that NaNs order too.
  const auto keysOf = [points](int32_t i) {
    const Point3f& p = points[i];
    return std::array<uint32_t, 3>{ascendingFloatKey(p[0]), ascendingFloatKey(p[1]),
                                   ascendingFloatKey(p[2])};
  };
  radixSortOrder(n, order, keysOf, processorCount >= 2 && n >= kTwoThreadPointMinimum);
}

std::vector<int32_t> mergeExactPoints(CFaltrixDoc& doc, const Point3f* rawPoints, int32_t n) {
  FixedArray<int32_t> order(n);
  sortPoints(rawPoints, n, order.data(), doc.processorCount);
  std::vector<int32_t> map(n);
  doc.points[0] = rawPoints[order[0]];
  doc.pointCount = 1;
  map[order[0]] = 0;
  for (int32_t i = 1; i < n; ++i) {
    const Point3f& raw = rawPoints[order[i]];
    if (!bitwiseEqual(raw, doc.points[doc.pointCount - 1])) doc.points[doc.pointCount++] = raw;
    map[order[i]] = doc.pointCount - 1;
  }
  return map;
}

void computeBounds(CFaltrixDoc& doc) {
  const int32_t n = doc.pointCount;
  if (n < 1) return;
  const bool twoThreads = doc.processorCount >= 2 && n >= kTwoThreadPointMinimum;
  if (!twoThreads) {
    boundsOfRange(doc.points.data(), 0, n, doc.boundsMin, doc.boundsMax);
    return;
  }
  // Both halves hold a point from two points on.
  Point3f workerLow, workerHigh;
  forkJoin(
      true, [&] { boundsOfRange(doc.points.data(), 0, n / 2, workerLow, workerHigh); },
      [&] { boundsOfRange(doc.points.data(), n / 2, n, doc.boundsMin, doc.boundsMax); });
  // On equal keys the first half wins, as in a single pass (it keeps −0.0 against +0.0 alike).
  for (int axis = 0; axis < 3; ++axis) {
    if (ascendingFloatKey(workerLow[axis]) <= ascendingFloatKey(doc.boundsMin[axis])) {
      doc.boundsMin[axis] = workerLow[axis];
    }
    if (ascendingFloatKey(workerHigh[axis]) >= ascendingFloatKey(doc.boundsMax[axis])) {
      doc.boundsMax[axis] = workerHigh[axis];
    }
  }
}

void weldPoints(CFaltrixDoc& doc) {
  const float reach = doc.pointTolerance + doc.pointTolerance;
  doc.mergedPointCount = 0;
  doc.degenerateRemovedByWeld = 0;
  std::vector<int32_t> map;
  try {
    map.assign(doc.pointCount, -1);
  } catch (const std::bad_alloc&) {
    return;
  }
  doc.reporter->setBusy(true);
  doc.topologyRecomputed = 1;

  const Point3f* p = doc.points.data();
  // Built on the first long window; without memory for them the long scans give the same
  // groups, only slower.
  std::optional<WeldCells> cells;
  bool cellsFailed = false;
  const auto cellsReady = [&] {
    if (!cells && !cellsFailed) {
      try {
        cells.emplace(p, doc.pointCount, reach);
      } catch (const std::bad_alloc&) {
        cellsFailed = true;
      }
    }
    return cells.has_value();
  };
  std::vector<int32_t> group;
  group.reserve(kWeldGroupCapacity);
  for (int32_t i = 0; i < doc.pointCount; ++i) {
    doc.advanceProgress(i);
    if (map[i] != -1) continue;
    group.assign(1, i);
    // Most x windows are short and scanned as they are; a long one (all points in one plane
    // x = const, say) is looked up in the cells, so that no input makes the weld quadratic.
    bool longWindow = false;
    int32_t steps = 0;
    for (int32_t f = i + 1; f < doc.pointCount; ++f) {
      if (beyondWeldWindow(p[i], p[f], reach)) break;
      if (++steps > kShortWeldWindow && cellsReady()) {
        longWindow = true;
        break;
      }
      if (map[f] == -1 && withinWeldReachYZ(p[i], p[f], reach) &&
          group.size() < static_cast<std::size_t>(kWeldGroupCapacity)) {
        group.push_back(f);
      }
    }
    if (longWindow) {
      group.assign(1, i);
      cells->collectNear(i, map, kWeldGroupCapacity - 1, group);
    }
    const int32_t representative = group[(group.size() - 1) / 2];
    doc.mergedPointCount += static_cast<int32_t>(group.size()) - 1;
    for (int32_t member : group) map[member] = representative;
  }

  int32_t kept = 0;
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    const Corners q = doc.triangleVertices[t];
    const Corners r{map[q[0]], map[q[1]], map[q[2]]};
    Point3f normal = doc.triangleNormals[t];
    if (r != q) {
      if (r[0] == r[1] || r[1] == r[2] || r[0] == r[2]) {
        ++doc.degenerateRemovedByWeld;
        continue;
      }
      facetNormal(p[r[0]], p[r[1]], p[r[2]], normal);
    }
    doc.triangleVertices[kept] = r;
    doc.triangleNormals[kept] = normal;
    ++kept;
  }
  doc.triangleCount = kept;
}

}  // namespace faltrix

// Sorting through an order array in two stages: a stable LSD radix sort by the first float of each
// element's key, then a comparison sort of every run of equal first floats. With ties broken by
// index this gives exactly the order of a comparison sort by the whole key, in time near n log n
// on any input, and both stages split over two threads.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "analysis/fork_join.h"
#include "geom/float_order.h"
#include "model/fixed_array.h"

namespace faltrix {

namespace radix_detail {

constexpr int kDigitBits = 8;
// Elements ahead of the one whose keys are taken, for which prefetchOf is called.
constexpr int32_t kPrefetchAhead = 16;
constexpr int kBuckets = 1 << kDigitBits;
using Counts = std::array<int64_t, kBuckets>;

// The index ranges of the two threads: [0, split) and [split, n).
inline int32_t splitOf(int32_t n, bool twoThreads) {
  return twoThreads ? n / 2 : n;
}

}  // namespace radix_detail

// Fills order[0 … n − 1] with 0 … n − 1 ascending by keysOf(i), a std::array of unsigned keys
// (ascendingFloatKey values, so that NaNs order too), ties by index. The LSD radix sort takes the
// first key; each run of equal first keys is then sorted with every element's keys computed once.
// Without the working memory of the radix sort it gives the same order by a comparison sort.
// prefetchOf(i) may ask the processor for what keysOf(i) will read: keys are taken in index order
// first, then in sorted order within runs, both far apart in memory for a large model. Within
// runs, prefetchRowOf(i) is called twice as far ahead, for what prefetchOf(i) itself reads.
// `workspace`, when given, is room for 3 n values that the sort may overwrite; without it the
// sort reserves its own.
template <typename KeysOf, typename PrefetchOf = void (*)(int32_t),
          typename PrefetchRowOf = void (*)(int32_t)>
void radixSortOrder(
    int32_t n, int32_t* order, KeysOf keysOf, bool twoThreads,
    PrefetchOf prefetchOf = [](int32_t) {}, uint32_t* workspace = nullptr,
    PrefetchRowOf prefetchRowOf = [](int32_t) {}) {
  using namespace radix_detail;
  using Keys = decltype(keysOf(0));
  if (n <= 0) return;
  FixedArray<uint32_t> ownWorkspace;
  if (!workspace) {
    ownWorkspace = FixedArray<uint32_t>(3 * static_cast<std::size_t>(n));
    workspace = ownWorkspace.data();
  }
  if (!workspace) {
    for (int32_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order, order + n, [&](int32_t a, int32_t b) {
      const Keys ka = keysOf(a), kb = keysOf(b);
      return ka != kb ? ka < kb : a < b;
    });
    return;
  }
  const int32_t split = splitOf(n, twoThreads);
  const auto halves = [&](auto work) {
    forkJoin(
        twoThreads, [&] { work(0, split, 0); }, [&] { work(split, n, 1); });
  };
  uint32_t* keys = workspace;
  uint32_t* otherKeys = workspace + n;
  int32_t* otherOrder = reinterpret_cast<int32_t*>(workspace + 2 * static_cast<std::size_t>(n));
  halves([&](int32_t first, int32_t last, int) {
    // The scatter passes write anywhere: every thread commits its share of all four arrays.
    const std::size_t bytes = std::size_t(last - first) * sizeof(int32_t);
    for (void* array : {static_cast<void*>(order), static_cast<void*>(keys),
                        static_cast<void*>(otherKeys), static_cast<void*>(otherOrder)}) {
      commitReservedMemory(static_cast<int32_t*>(array) + first, bytes);
    }
    for (int32_t i = first; i < last; ++i) {
      if (i + kPrefetchAhead < last) prefetchOf(i + kPrefetchAhead);
      keys[i] = keysOf(i)[0];
      order[i] = i;
    }
  });

  uint32_t* fromKeys = keys;
  uint32_t* toKeys = otherKeys;
  int32_t* from = order;
  int32_t* to = otherOrder;
  for (int shift = 0; shift < 32; shift += kDigitBits) {
    Counts counts[2] = {};
    halves([&](int32_t first, int32_t last, int half) {
      for (int32_t i = first; i < last; ++i)
        ++counts[half][(fromKeys[i] >> shift) & (kBuckets - 1)];
    });
    // A digit that all keys share moves nothing.
    bool shared = false;
    for (int b = 0; b < kBuckets; ++b) shared = shared || counts[0][b] + counts[1][b] == n;
    if (shared) continue;
    // Stable: in every bucket the first half's elements come before the second half's.
    Counts next[2];
    int64_t position = 0;
    for (int b = 0; b < kBuckets; ++b) {
      next[0][b] = position;
      position += counts[0][b];
      next[1][b] = position;
      position += counts[1][b];
    }
    halves([&](int32_t first, int32_t last, int half) {
      Counts& at = next[half];
      for (int32_t i = first; i < last; ++i) {
        const int64_t target = at[(fromKeys[i] >> shift) & (kBuckets - 1)]++;
        toKeys[target] = fromKeys[i];
        to[target] = from[i];
      }
    });
    std::swap(fromKeys, toKeys);
    std::swap(from, to);
  }
  if (from != order) std::copy(from, from + n, order);

  // Runs of equal first keys, split between the threads at a run boundary.
  int32_t middle = split;
  while (middle > 0 && middle < n && fromKeys[middle] == fromKeys[middle - 1]) ++middle;
  const auto inRun = [&](int32_t i) {
    return (i > 0 && fromKeys[i] == fromKeys[i - 1]) ||
           (i + 1 < n && fromKeys[i] == fromKeys[i + 1]);
  };
  const auto sortRuns = [&](int32_t first, int32_t last) {
    std::vector<std::pair<Keys, int32_t>> run;
    for (int32_t start = first, end; start < last; start = end) {
      end = start + 1;
      while (end < last && fromKeys[end] == fromKeys[start]) ++end;
      if (end - start < 2) continue;
      run.clear();
      for (int32_t i = start; i < end; ++i) {
        const int32_t ahead = i + kPrefetchAhead;
        if (ahead < last && inRun(ahead)) prefetchOf(order[ahead]);
        const int32_t farAhead = i + 2 * kPrefetchAhead;
        if (farAhead < last && inRun(farAhead)) prefetchRowOf(order[farAhead]);
        run.emplace_back(keysOf(order[i]), order[i]);
      }
      std::sort(run.begin(), run.end());
      for (int32_t i = start; i < end; ++i) order[i] = run[i - start].second;
    }
  };
  forkJoin(
      twoThreads, [&] { sortRuns(0, middle); }, [&] { sortRuns(middle, n); });
}

}  // namespace faltrix

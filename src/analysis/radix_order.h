// Sorting through an order array in two stages: a stable LSD radix sort by the first float of each
// element's key, then a comparison sort of every run of equal first floats. With ties broken by
// index this gives exactly the order of a comparison sort by the whole key, in time near n log n
// on any input, and both stages split over two threads.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "analysis/fork_join.h"
#include "model/fixed_array.h"

namespace faltrix {

// An unsigned key that ascends with the float; −0.0 and +0.0 get one key. NaNs sort above +inf
// (positive sign) or below −inf (negative sign), which keeps the order deterministic.
inline uint32_t ascendingFloatKey(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  if ((bits & 0x7fff'ffffu) == 0) return 0x8000'0000u;
  return (bits & 0x8000'0000u) ? ~bits : bits | 0x8000'0000u;
}

namespace radix_detail {

constexpr int kDigitBits = 8;
constexpr int kBuckets = 1 << kDigitBits;
using Counts = std::array<int64_t, kBuckets>;

// The index ranges of the two threads: [0, split) and [split, n).
inline int32_t splitOf(int32_t n, bool twoThreads) {
  return twoThreads ? n / 2 : n;
}

}  // namespace radix_detail

// Fills order[0 … n − 1] with 0 … n − 1 ordered by `less`: a strict total order on indices, also
// for NaNs (compare ascendingFloatKey values, not floats), that breaks ties by index and orders
// first by ascendingFloatKey(firstKey(i)).
// Returns false, leaving `order` unsorted, when the working memory cannot be had.
template <typename FirstKey, typename Less>
bool radixSortOrder(int32_t n, int32_t* order, FirstKey firstKey, Less less, bool twoThreads) {
  using namespace radix_detail;
  if (n <= 0) return true;
  FixedArray<uint32_t> keys(n), otherKeys(n);
  FixedArray<int32_t> otherOrder(n);
  if (!keys || !otherKeys || !otherOrder) return false;
  const int32_t split = splitOf(n, twoThreads);
  const auto halves = [&](auto work) {
    forkJoin(
        twoThreads, [&] { work(0, split, 0); }, [&] { work(split, n, 1); });
  };
  halves([&](int32_t first, int32_t last, int) {
    for (int32_t i = first; i < last; ++i) {
      keys[i] = ascendingFloatKey(firstKey(i));
      order[i] = i;
    }
  });

  uint32_t* fromKeys = keys.data();
  uint32_t* toKeys = otherKeys.data();
  int32_t* from = order;
  int32_t* to = otherOrder.data();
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
  const auto sortRuns = [&](int32_t first, int32_t last) {
    for (int32_t start = first, end; start < last; start = end) {
      end = start + 1;
      while (end < last && fromKeys[end] == fromKeys[start]) ++end;
      if (end - start > 1) std::sort(order + start, order + end, less);
    }
  };
  forkJoin(
      twoThreads, [&] { sortRuns(0, middle); }, [&] { sortRuns(middle, n); });
  return true;
}

}  // namespace faltrix

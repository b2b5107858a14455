// The iterative quicksort that orders points and triangles through an order array: middle pivot,
// an explicit stack of 100 ranges, the larger part pushed and the smaller one sorted on.
#pragma once

#include <cstdint>
#include <utility>

namespace faltrix::reference {

// Sorts order[lo … hi] so that the elements they name ascend under `less` (a strict total order
// on element indices; ties must be broken by index so that every run gives the same order).
template <typename Less>
void quicksortOrder(int32_t* order, int32_t lo, int32_t hi, Less less) {
  struct Range {
    int32_t lo, hi;
  };
  // Pushing the larger part keeps the depth below log2(n) + 1, far inside 100 ranges.
  Range stack[100];
  int32_t depth = 0;
  if (lo < hi) stack[depth++] = {lo, hi};
  while (depth > 0) {
    Range range = stack[--depth];
    while (range.lo < range.hi) {
      const int32_t pivot = order[range.lo + (range.hi - range.lo) / 2];
      int32_t i = range.lo, j = range.hi;
      while (i <= j) {
        // The bounds keep the scans inside the range even for keys that do not order (NaN).
        while (i < range.hi && less(order[i], pivot)) ++i;
        while (j > range.lo && less(pivot, order[j])) --j;
        if (i <= j) {
          if (i != j) std::swap(order[i], order[j]);
          ++i;
          --j;
        }
      }
      Range left{range.lo, j}, right{i, range.hi};
      if (left.hi - left.lo > right.hi - right.lo) std::swap(left, right);
      stack[depth++] = right;
      range = left;
    }
  }
}

// Fills order[lo … hi] with lo … hi.
inline void fillIdentity(int32_t* order, int32_t lo, int32_t hi) {
  for (int32_t i = lo; i <= hi; ++i) order[i] = i;
}

}  // namespace faltrix::reference

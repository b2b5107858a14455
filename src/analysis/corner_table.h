// The distinct corners of one range of facets, collected while a reader reads: every bitwise
// distinct point once, numbered in the order of its first occurrence. A reader fills one table per
// thread and hands them to shareCornerTables (raw_corners.h), which sorts only these points
// instead of every raw corner.
#pragma once

#include <cstdint>

#include "model/fixed_array.h"
#include "model/modelstore.h"

namespace faltrix {

class CornerTable {
 public:
  // Room for the corners of `facetCapacity` facets, the index sized for `expectedFacets`; test with
  // bool() whether the room was had.
  CornerTable(int32_t facetCapacity, int32_t expectedFacets);

  explicit operator bool() const { return static_cast<bool>(points_); }

  // The number of `point` in this table; new points get the next number. At most
  // 3 × facetCapacity points fit. Without memory for a larger hash index, a corner is simply
  // stored again: the merge then joins the copies, the result is the same.
  int32_t add(const Point3f& point);

  // Asks the processor to fetch the index slot of `point` ahead of add: a reader that announces
  // the corners of a facet some facets ahead hides most of the cache misses of a large index.
  void prefetch(const Point3f& point) const;

  int32_t size() const { return count_; }
  const Point3f* points() const { return points_.data(); }

 private:
  bool grow();
  void place(int32_t id);

  FixedArray<Point3f> points_;
  int32_t count_ = 0;
  FixedArray<int32_t> slots_;  // point number + 1; 0 marks a free slot
  uint64_t mask_ = 0;
  int shift_ = 64;
};

}  // namespace faltrix

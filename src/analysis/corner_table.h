// The distinct corners of one range of facets, collected while a reader reads: every bitwise
// distinct point once, numbered in the order of its first occurrence. A reader fills one table per
// thread and hands them to shareCornerTables (raw_corners.h), which sorts only these points
// instead of every raw corner.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "model/fixed_array.h"
#include "model/modelstore.h"

namespace faltrix {

// The corners of a facet that is left out because one of its coordinates is NaN or infinite: its
// points take no part in the merge, and shareCornerTables removes it (nonfiniteRemovedOnRead).
inline constexpr Corners kNonFiniteFacet{-1, -1, -1};

// Whether one of the nine coordinates of `corners` (three points) is NaN or infinite.
inline bool hasNonFiniteCoordinate(const Point3f* corners) {
  bool nonFinite = false;
  for (int k = 0; k < 3; ++k) {
    for (const float c : corners[k]) {
      uint32_t bits;
      std::memcpy(&bits, &c, sizeof bits);
      nonFinite |= (bits & 0x7f80'0000u) == 0x7f80'0000u;  // all exponent bits set
    }
  }
  return nonFinite;
}

class CornerTable {
 public:
  // Room for the corners of `facetCapacity` facets, the index sized for `expectedFacets`; test with
  // bool() whether the room was had.
  CornerTable(int32_t facetCapacity, int32_t expectedFacets);

  explicit operator bool() const { return static_cast<bool>(points_); }

  // The number of `point` in this table; new points get the next number. At most
  // 3 × facetCapacity points fit. Without memory for a larger hash index, a corner is simply
  // stored again: the merge then joins the copies, the result is the same.
  int32_t add(const Point3f& point) {
    const uint64_t hash = hashOf(point);
    RecentCorner& recent = recent_[(hash >> kRecentShift) & (kRecentCorners - 1)];
    if (recent.number >= 0 && std::memcmp(recent.point.data(), point.data(), sizeof(Point3f)) == 0)
      return recent.number;
    recent = {point, numberOf(point, hash)};
    return recent.number;
  }

  // The numbers of a facet's three corners (`corners` points to three points); kNonFiniteFacet,
  // and no corner taken, when one of its coordinates is NaN or infinite.
  Corners addFacet(const Point3f* corners) {
    if (hasNonFiniteCoordinate(corners)) return kNonFiniteFacet;
    return {add(corners[0]), add(corners[1]), add(corners[2])};
  }

  // Asks the processor to fetch the index slot of `point` ahead of add: a reader that announces
  // the corners of a facet some facets ahead hides most of the cache misses of a large index.
  void prefetch(const Point3f& point) const {
    if (slots_) __builtin_prefetch(slots_.data() + (hashOf(point) >> shift_));
  }

  int32_t size() const { return count_; }
  const Point3f* points() const { return points_.data(); }

 private:
  // Inline with add and prefetch, which a reader calls for every corner.
  static uint64_t hashOf(const Point3f& point) {
    uint32_t bits[3];
    std::memcpy(bits, point.data(), sizeof bits);
    uint64_t h = (uint64_t(bits[0]) | uint64_t(bits[1]) << 32) * 0x9e37'79b9'7f4a'7c15ull;
    h ^= (h >> 29) ^ uint64_t(bits[2]) * 0xc2b2'ae3d'27d4'eb4full;
    return h * 0x1656'67b1'9e37'79f9ull;
  }
  // The number of `point` from the large index, whose slot is given by `hash`.
  int32_t numberOf(const Point3f& point, uint64_t hash) {
    if (2 * uint64_t(count_) >= mask_ && !grow()) {
      points_[count_] = point;
      return count_++;
    }
    for (uint64_t slot = hash >> shift_;; slot = (slot + 1) & mask_) {
      const int32_t entry = slots_[slot];
      if (entry == 0) {
        points_[count_] = point;
        slots_[slot] = ++count_;
        return count_ - 1;
      }
      if (std::memcmp(points_[entry - 1].data(), point.data(), sizeof(Point3f)) == 0) {
        return entry - 1;
      }
    }
  }
  bool grow();
  void place(int32_t id);

  // The corners of neighbouring facets repeat within a few facets: a small direct-mapped cache of
  // recent corners answers most of them without touching the large index.
  static constexpr int kRecentShift = 32;
  static constexpr std::size_t kRecentCorners = 256;
  struct RecentCorner {
    Point3f point;
    int32_t number = -1;  // -1: empty
  };
  std::array<RecentCorner, kRecentCorners> recent_{};

  FixedArray<Point3f> points_;
  int32_t count_ = 0;
  FixedArray<int32_t> slots_;  // point number + 1; 0 marks a free slot
  uint64_t mask_ = 0;
  int shift_ = 64;
};

}  // namespace faltrix

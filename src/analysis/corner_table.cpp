#include "analysis/corner_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace faltrix {
namespace {

// A closed mesh has about half as many points as facets: a first index of one slot per facet
// stays at most half full for such meshes and doubles when more points come.
constexpr uint64_t kMinimumSlots = 1024;

uint64_t hashOf(const Point3f& point) {
  uint32_t bits[3];
  std::memcpy(bits, point.data(), sizeof bits);
  uint64_t h = (uint64_t(bits[0]) | uint64_t(bits[1]) << 32) * 0x9e37'79b9'7f4a'7c15ull;
  h ^= (h >> 29) ^ uint64_t(bits[2]) * 0xc2b2'ae3d'27d4'eb4full;
  return h * 0x1656'67b1'9e37'79f9ull;
}

bool bitwiseEqual(const Point3f& a, const Point3f& b) {
  return std::memcmp(a.data(), b.data(), sizeof(Point3f)) == 0;
}

}  // namespace

CornerTable::CornerTable(int32_t facetCapacity, int32_t expectedFacets)
    : points_(3 * static_cast<std::size_t>(std::max(facetCapacity, 1))) {
  const uint64_t slots =
      std::bit_ceil(std::max<uint64_t>(kMinimumSlots, uint64_t(std::max(expectedFacets, 0))));
  slots_ = FixedArray<int32_t>(slots);
  if (slots_) {
    mask_ = slots - 1;
    shift_ = 64 - std::countr_zero(slots);
  }
}

int32_t CornerTable::add(const Point3f& point) {
  if (2 * uint64_t(count_) >= mask_ && !grow()) {
    points_[count_] = point;
    return count_++;
  }
  for (uint64_t slot = hashOf(point) >> shift_;; slot = (slot + 1) & mask_) {
    const int32_t entry = slots_[slot];
    if (entry == 0) {
      points_[count_] = point;
      slots_[slot] = ++count_;
      return count_ - 1;
    }
    if (bitwiseEqual(points_[entry - 1], point)) return entry - 1;
  }
}

void CornerTable::prefetch(const Point3f& point) const {
  if (slots_) __builtin_prefetch(slots_.data() + (hashOf(point) >> shift_));
}

bool CornerTable::grow() {
  if (!slots_) return false;
  const uint64_t slots = 2 * (mask_ + 1);
  FixedArray<int32_t> larger(slots);
  if (!larger) {
    slots_ = FixedArray<int32_t>();
    return false;
  }
  slots_ = std::move(larger);
  mask_ = slots - 1;
  shift_ = 64 - std::countr_zero(slots);
  for (int32_t id = 0; id < count_; ++id) place(id);
  return true;
}

// Enters a point known to be new.
void CornerTable::place(int32_t id) {
  uint64_t slot = hashOf(points_[id]) >> shift_;
  while (slots_[slot] != 0) slot = (slot + 1) & mask_;
  slots_[slot] = id + 1;
}

}  // namespace faltrix

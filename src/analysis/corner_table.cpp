#include "analysis/corner_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace faltrix {
namespace {

// A closed mesh has about half as many points as facets: a first index of one slot per facet
// stays at most half full for such meshes and doubles when more points come.
constexpr uint64_t kMinimumSlots = 1024;

}  // namespace

CornerTable::CornerTable(int32_t facetCapacity, int32_t expectedFacets)
    : points_(3 * static_cast<std::size_t>(std::max(facetCapacity, 1))) {
  const uint64_t slots =
      std::bit_ceil(std::max<uint64_t>(kMinimumSlots, uint64_t(std::max(expectedFacets, 0))));
  // Committed at once: the hash touches its pages in random order.
  slots_ = FixedArray<int32_t>::committed(slots);
  if (slots_) {
    mask_ = slots - 1;
    shift_ = 64 - std::countr_zero(slots);
  }
}

bool CornerTable::grow() {
  if (!slots_) return false;
  const uint64_t slots = 2 * (mask_ + 1);
  auto larger = FixedArray<int32_t>::committed(slots);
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

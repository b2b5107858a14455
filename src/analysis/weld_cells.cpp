#include "analysis/weld_cells.h"

#include <algorithm>
#include <cstring>

namespace faltrix {
namespace {

constexpr double kCoordinateLimit = 4.0e18;  // leaves room for ± radius in 64 bits

}  // namespace

WeldCells::WeldCells(const Point3f* points, int32_t n, float reach)
    : points_(points), reach_(reach), radius_(reach > 0 && std::isfinite(reach) ? 2 : 0) {
  struct Entry {
    int64_t y, z;
    int32_t point;
  };
  std::vector<Entry> entries;
  entries.reserve(n);
  for (int32_t f = 0; f < n; ++f) {
    Entry entry{0, 0, f};
    if (cellOf(points[f], entry.y, entry.z)) entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.y != b.y) return a.y < b.y;
    if (a.z != b.z) return a.z < b.z;
    return a.point < b.point;
  });
  members_.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    members_[i] = entries[i].point;
    if (i == 0 || entries[i].y != entries[i - 1].y || entries[i].z != entries[i - 1].z) {
      cells_.push_back({entries[i].y, entries[i].z, int32_t(i), int32_t(i)});
    }
    cells_.back().end = int32_t(i) + 1;
  }
}

// Cells of one reach: a difference that rounds to at most the reach spans less than two cells,
// also after the rounding of the division. Reach 0 takes equal values only (−0.0 equals +0.0), an
// infinite reach everything.
int64_t WeldCells::coordinate(float value) const {
  if (!std::isfinite(reach_)) return 0;
  if (reach_ > 0) {
    const double cell = std::floor(double(value) / double(reach_));
    return static_cast<int64_t>(std::clamp(cell, -kCoordinateLimit, kCoordinateLimit));
  }
  const float zeroUnsigned = value + 0.0f;
  uint32_t bits;
  std::memcpy(&bits, &zeroUnsigned, sizeof bits);
  return bits;
}

// False for a point that is within nobody's reach (a NaN in y or z).
bool WeldCells::cellOf(const Point3f& p, int64_t& y, int64_t& z) const {
  if (std::isnan(p[1]) || std::isnan(p[2])) return false;
  y = coordinate(p[1]);
  z = coordinate(p[2]);
  return true;
}

void WeldCells::collectNear(int32_t seed, const std::vector<int32_t>& map, std::size_t capacity,
                            std::vector<int32_t>& group) {
  int64_t y, z;
  if (capacity == 0 || !cellOf(points_[seed], y, z)) return;
  found_.clear();
  for (int64_t row = y - radius_; row <= y + radius_; ++row) {
    auto cell = std::lower_bound(cells_.begin(), cells_.end(), std::pair{row, z - radius_},
                                 [](const Cell& c, const std::pair<int64_t, int64_t>& key) {
                                   return c.y != key.first ? c.y < key.first : c.z < key.second;
                                 });
    for (; cell != cells_.end() && cell->y == row && cell->z <= z + radius_; ++cell) {
      scanCell(*cell, seed, map, capacity, found_);
    }
  }
  std::sort(found_.begin(), found_.end());
  if (found_.size() > capacity) found_.resize(capacity);
  group.insert(group.end(), found_.begin(), found_.end());
}

// Takes the cell's first `capacity` points that qualify, stops at the end of the x window and
// drops the mapped points it passes.
void WeldCells::scanCell(Cell& cell, int32_t seed, const std::vector<int32_t>& map,
                         std::size_t capacity, std::vector<int32_t>& found) {
  const Point3f& s = points_[seed];
  kept_.clear();
  std::size_t taken = 0;
  int32_t position = cell.head;
  while (position < cell.end && taken < capacity) {
    const int32_t f = members_[position];
    if (map[f] != -1) {
      ++position;
      continue;
    }
    if (f > seed && beyondWeldWindow(s, points_[f], reach_)) break;
    kept_.push_back(f);
    ++position;
    if (f > seed && withinWeldReachYZ(s, points_[f], reach_)) {
      found.push_back(f);
      ++taken;
    }
  }
  cell.head = position - static_cast<int32_t>(kept_.size());
  std::copy(kept_.begin(), kept_.end(), members_.begin() + cell.head);
}

}  // namespace faltrix

// The points of the weld sorted into square cells of the (y, z) plane, about one weld reach wide,
// so that a seed whose x window holds many points looks only at the points near it.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "model/modelstore.h"

namespace faltrix {

// The weld's tests in float arithmetic. Points ascend by x, so every point after one beyond the
// seed's x window is beyond it too.
inline bool beyondWeldWindow(const Point3f& seed, const Point3f& p, float reach) {
  return p[0] - seed[0] > reach;
}
inline bool withinWeldReachYZ(const Point3f& seed, const Point3f& p, float reach) {
  return std::abs(p[1] - seed[1]) <= reach && std::abs(p[2] - seed[2]) <= reach;
}

class WeldCells {
 public:
  // `points`: n points ascending by x; `reach` ≥ 0. May throw std::bad_alloc.
  WeldCells(const Point3f* points, int32_t n, float reach);

  // Appends to `group`, ascending, the first `capacity` points f > seed (by index) with
  // map[f] == -1 that are neither beyond the seed's x window nor out of its reach in y and z:
  // exactly what a scan of the window would take. Points already mapped leave the cells for good.
  void collectNear(int32_t seed, const std::vector<int32_t>& map, std::size_t capacity,
                   std::vector<int32_t>& group);

 private:
  struct Cell {
    int64_t y, z;       // cell coordinates
    int32_t head, end;  // its points members_[head … end − 1], ascending, unmapped ones kept
  };
  bool cellOf(const Point3f& p, int64_t& y, int64_t& z) const;
  int64_t coordinate(float value) const;
  void scanCell(Cell& cell, int32_t seed, const std::vector<int32_t>& map, std::size_t capacity,
                std::vector<int32_t>& found);

  const Point3f* points_;
  float reach_;
  int64_t radius_;  // cells to either side that can hold a point within reach
  std::vector<int32_t> members_;
  std::vector<Cell> cells_;  // ascending by (y, z)
  std::vector<int32_t> kept_, found_;
};

}  // namespace faltrix

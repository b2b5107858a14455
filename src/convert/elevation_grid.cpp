/*
 * Turns an ElevationGrid into facets cell by cell. Each pass over a pair of neighbouring rows
 * computes the transformed points as it moves along and writes two facets per cell. It ends early
 * once the sink reports that it has stopped.
 */
#include "convert/elevation_grid.h"

namespace faltrix {

bool writeElevationGrid(const ElevationGrid& grid, ShapeOutput out) {
  const long nx = grid.xDimension, nz = grid.zDimension;
  if (nx <= 1 || nz <= 1) return true;
  // The product is taken in long long so that large dimensions cannot overflow a 32-bit long.
  if (static_cast<long long>(nx) * nz > kMaxGridPoints) return false;
  const auto point = [&](long i, long k) {
    const std::size_t n = static_cast<std::size_t>(k) * nx + i;
    const double h = n < grid.heightCount ? grid.heights[n] : 0;
    return out.transform.apply(Vec3{i * grid.xSpacing, h, k * grid.zSpacing});
  };
  // Points are made as the cells need them: a grid row may be 20 million points long.
  for (long k = 1; k < nz; ++k) {
    Vec3 p0 = point(0, k - 1), q0 = point(0, k);
    for (long i = 0; i + 1 < nx; ++i) {
      if (out.sink.stopped()) return true;
      const Vec3 p1 = point(i + 1, k - 1), q1 = point(i + 1, k);
      if (squaredDistance(q1, p0) > squaredDistance(p1, q0)) {
        out.sink.writeFacet(q1, p1, p0);
        out.sink.writeFacet(p0, q0, q1);
      } else {
        out.sink.writeFacet(p1, p0, q0);
        out.sink.writeFacet(q0, q1, p1);
      }
      // The right edge of this cell is the left edge of the next one.
      p0 = p1;
      q0 = q1;
    }
  }
  return true;
}

}  // namespace faltrix

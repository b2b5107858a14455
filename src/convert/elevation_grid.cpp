#include "convert/elevation_grid.h"

#include <vector>

namespace faltrix {

bool writeElevationGrid(const ElevationGrid& grid, ShapeOutput out) {
  const long nx = grid.xDimension, nz = grid.zDimension;
  if (nx <= 1 || nz <= 1) return true;
  if (static_cast<long long>(nx) * nz > kMaxGridPoints) return false;
  const auto point = [&](long i, long k) {
    const std::size_t n = static_cast<std::size_t>(k) * nx + i;
    const double h = n < grid.heightCount ? grid.heights[n] : 0;
    return out.transform.apply(Vec3{i * grid.xSpacing, h, k * grid.zSpacing});
  };
  std::vector<Vec3> p(nx), q(nx);
  for (long i = 0; i < nx; ++i) p[i] = point(i, 0);
  for (long k = 1; k < nz; ++k) {
    for (long i = 0; i < nx; ++i) q[i] = point(i, k);
    for (long i = 0; i + 1 < nx; ++i) {
      if (squaredDistance(q[i + 1], p[i]) > squaredDistance(p[i + 1], q[i])) {
        out.sink.writeFacet(q[i + 1], p[i + 1], p[i]);
        out.sink.writeFacet(p[i], q[i], q[i + 1]);
      } else {
        out.sink.writeFacet(p[i + 1], p[i], q[i]);
        out.sink.writeFacet(q[i], q[i + 1], p[i + 1]);
      }
    }
    p.swap(q);
  }
  return true;
}

}  // namespace faltrix

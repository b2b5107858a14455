/*
 * Finds triangles that belong to small meshes or to no mesh, judged against user limits.
 * markStrayParts totals each mesh's triangle count and area from meshIds and triangleArea, then
 * flags each triangle whose mesh fails a limit.
 */
#include "analysis/stray_parts.h"

#include <cmath>

#include "geom/vector3.h"

namespace faltrix {

double triangleArea(const CFaltrixDoc& doc, int32_t t) {
  const Corners& c = doc.triangleVertices[t];
  auto point = [&](int k) {
    const Point3f& p = doc.points[c[k]];
    return Vec3{p[0], p[1], p[2]};
  };
  const Vec3 a = point(0), b = point(1), d = point(2);
  Vec3 product{};
  cross({b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {d[0] - a[0], d[1] - a[1], d[2] - a[2]}, product);
  // Half the length of the cross product of two edge vectors is the triangle's area.
  return 0.5 * std::sqrt(dot(product, product));
}

int32_t markStrayParts(const CFaltrixDoc& doc, const StrayPartLimits& limits,
                       std::vector<uint8_t>& marked) {
  const int32_t n = doc.triangleCount;
  marked.assign(n, 0);
  const bool bySize = limits.minMeshTriangles > 0 || limits.minMeshAreaPercent > 0;
  // Mesh ids run from 1 to meshCount, so index 0 stays unused.
  std::vector<int32_t> meshTriangles(bySize ? doc.meshCount + 1 : 0, 0);
  std::vector<double> meshArea(meshTriangles.size(), 0.0);
  double totalArea = 0;
  if (bySize) {
    for (int32_t t = 0; t < n; ++t) {
      // Areas are computed only when the percentage limit is set; totalArea also counts triangles
      // outside any mesh.
      const double area = limits.minMeshAreaPercent > 0 ? triangleArea(doc, t) : 0.0;
      totalArea += area;
      const int32_t mesh = doc.meshIds[t];
      if (mesh < 1 || mesh > doc.meshCount) continue;
      ++meshTriangles[mesh];
      meshArea[mesh] += area;
    }
  }
  auto isStray = [&](int32_t mesh) {
    // Ids outside 1…meshCount are stray only when isolated parts are asked for and the id is -1.
    if (mesh < 1 || mesh > doc.meshCount) return limits.isolated && mesh == -1;
    return bySize && (meshTriangles[mesh] < limits.minMeshTriangles ||
                      meshArea[mesh] * 100.0 < limits.minMeshAreaPercent * totalArea);
  };
  int32_t count = 0;
  for (int32_t t = 0; t < n; ++t) {
    if (!isStray(doc.meshIds[t])) continue;
    marked[t] = 1;
    ++count;
  }
  return count;
}

}  // namespace faltrix

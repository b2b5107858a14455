// The mass properties as they were summed before the terms were computed in batches: one
// triangle's terms and sums at a time, over the same two halves.
#include <cmath>

#include "analysis/mass_properties.h"
#include "analysis/reference/reference_analysis.h"
#include "geom/compensated_sum.h"
#include "model/modelstore.h"

namespace faltrix::reference {
namespace {

class CompensatedSum {
 public:
  void add(double value) { addCompensated(sum_, error_, value); }
  void add(const CompensatedSum& other) {
    add(other.sum_);
    add(other.error_);
  }
  double value() const { return sum_ + error_; }

 private:
  double sum_ = 0.0;
  double error_ = 0.0;
};

// The sums over one range of triangles; corners are taken relative to the box centre, which keeps
// the volume terms small for models far from the origin.
struct PartialSums {
  CompensatedSum area, volume;
  CompensatedSum areaMoment[3], volumeMoment[3];  // Σ area · centre, Σ volume · (a + b + c) / 4

  void addRange(const CFaltrixDoc& doc, const Vec3& origin, int32_t begin, int32_t end) {
    // Summed in locals: the members would be stored and loaded again for every triangle, since
    // the byte-sized visibility flags may alias them.
    CompensatedSum areaSum = area, volumeSum = volume;
    CompensatedSum areaMomentSum[3] = {areaMoment[0], areaMoment[1], areaMoment[2]};
    CompensatedSum volumeMomentSum[3] = {volumeMoment[0], volumeMoment[1], volumeMoment[2]};
    for (int32_t t = begin; t < end; ++t) {
      if (!doc.triangleVisible[t]) continue;
      Vec3 p[3];
      for (int k = 0; k < 3; ++k) {
        const Point3f& q = doc.points[doc.triangleVertices[t][k]];
        p[k] = {q[0] - origin[0], q[1] - origin[1], q[2] - origin[2]};
      }
      Vec3 normal;
      cross(difference(p[1], p[0]), difference(p[2], p[0]), normal);
      const double triangleArea = 0.5 * std::sqrt(dot(normal, normal));
      Vec3 bc;
      cross(p[1], p[2], bc);
      // The signed volume of the tetrahedron from the origin to the triangle.
      const double tetraVolume = dot(p[0], bc) / 6.0;
      areaSum.add(triangleArea);
      volumeSum.add(tetraVolume);
      for (int i = 0; i < 3; ++i) {
        const double sum = p[0][i] + p[1][i] + p[2][i];
        areaMomentSum[i].add(triangleArea * sum / 3.0);
        volumeMomentSum[i].add(tetraVolume * sum / 4.0);
      }
    }
    area = areaSum;
    volume = volumeSum;
    for (int i = 0; i < 3; ++i) {
      areaMoment[i] = areaMomentSum[i];
      volumeMoment[i] = volumeMomentSum[i];
    }
  }

  void add(const PartialSums& other) {
    area.add(other.area);
    volume.add(other.volume);
    for (int i = 0; i < 3; ++i) {
      areaMoment[i].add(other.areaMoment[i]);
      volumeMoment[i].add(other.volumeMoment[i]);
    }
  }
};

}  // namespace

MassProperties computeMassProperties(const CFaltrixDoc& doc) {
  MassProperties result;
  Vec3 origin;
  for (int i = 0; i < 3; ++i)
    origin[i] = 0.5 * (double(doc.boundsMin[i]) + double(doc.boundsMax[i]));
  result.centroid = origin;
  const int32_t n = doc.triangleCount;
  const int32_t half = n / 2;
  PartialSums first, second;
  first.addRange(doc, origin, 0, half);
  second.addRange(doc, origin, half, n);
  first.add(second);
  // Closedness was not part of the change: the product decides it.
  result.openReason = findOpenReason(doc);
  if (result.openReason == OpenReason::Empty) return result;
  result.area = first.area.value();
  const double volume = first.volume.value();
  result.volume = std::fabs(volume);
  const bool byVolume = result.closed() && volume != 0.0;
  const double weight = byVolume ? volume : result.area;
  if (weight == 0.0) return result;
  for (int i = 0; i < 3; ++i) {
    const double moment = byVolume ? first.volumeMoment[i].value() : first.areaMoment[i].value();
    result.centroid[i] = origin[i] + moment / weight;
  }
  return result;
}

}  // namespace faltrix::reference

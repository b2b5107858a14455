#include "analysis/mass_properties.h"

#include <cmath>
#include <memory>

#include "analysis/fork_join.h"
#include "analysis/two_thread_sizes.h"
#include "geom/compensated_sum.h"
#include "model/modelstore.h"

namespace faltrix {
namespace {

// What the visible triangles of a range show about closedness.
struct OpenFlags {
  bool any = false, boundary = false, shared = false, reversed = false;

  void scan(const CFaltrixDoc& doc, int32_t begin, int32_t end) {
    for (int32_t t = begin; t < end; ++t) {
      if (!doc.triangleVisible[t]) continue;
      any = true;
      for (int k = 0; k < 3; ++k) {
        const int32_t u = doc.triangleNeighbours[t][k];
        if (u == -2)
          shared = true;
        else if (u < 0 || !doc.triangleVisible[u])
          boundary = true;
        else if (doc.edgeMatchCodes[t][k] <= 0)
          reversed = true;
      }
    }
  }
  void add(const OpenFlags& other) {
    any = any || other.any;
    boundary = boundary || other.boundary;
    shared = shared || other.shared;
    reversed = reversed || other.reversed;
  }
  OpenReason reason(const CFaltrixDoc& doc) const {
    if (!any) return OpenReason::Empty;
    if (boundary) return OpenReason::Boundary;
    // Edges of three or more triangles may have been paired up and look closed.
    if (shared || doc.sharedEdgeCount > 0) return OpenReason::SharedEdge;
    if (reversed) return OpenReason::Orientation;
    return OpenReason::None;
  }
};

// The terms of up to kBatch visible triangles. They are computed apart from their sums, in plain
// loops over arrays that the compiler computes several triangles at a time: the square roots and
// divisions would otherwise take most of the time. Every term is the same expression as before, so
// the sums, which add them in triangle order, keep their bits.
constexpr int kBatch = 256;
struct TermBatch {
  int count = 0;
  double squaredNormal[kBatch], tripleProduct[kBatch], cornerSum[3][kBatch];
  double area[kBatch], volume[kBatch], areaMoment[3][kBatch], volumeMoment[3][kBatch];

  void addTriangle(const Point3f* points, const Corners& corners, const Vec3& origin) {
    Vec3 p[3];
    for (int k = 0; k < 3; ++k) {
      const Point3f& q = points[corners[k]];
      p[k] = {q[0] - origin[0], q[1] - origin[1], q[2] - origin[2]};
    }
    Vec3 normal;
    cross(difference(p[1], p[0]), difference(p[2], p[0]), normal);
    squaredNormal[count] = dot(normal, normal);
    Vec3 bc;
    cross(p[1], p[2], bc);
    tripleProduct[count] = dot(p[0], bc);
    for (int i = 0; i < 3; ++i) cornerSum[i][count] = p[0][i] + p[1][i] + p[2][i];
    ++count;
  }

  void computeTerms() {
    for (int j = 0; j < count; ++j) {
      area[j] = 0.5 * std::sqrt(squaredNormal[j]);
      // The signed volume of the tetrahedron from the origin to the triangle.
      volume[j] = tripleProduct[j] / 6.0;
    }
    for (int j = 0; j < count; ++j) {
      for (int i = 0; i < 3; ++i) {
        areaMoment[i][j] = area[j] * cornerSum[i][j] / 3.0;
        volumeMoment[i][j] = volume[j] * cornerSum[i][j] / 4.0;
      }
    }
  }
};

// The sums over one range of triangles, side by side in this order: area, volume, the area moment
// Σ area · centre and the volume moment Σ volume · (a + b + c) / 4. Corners are taken relative to
// the box centre, which keeps the volume terms small for models far from the origin.
enum Lane {
  kArea,
  kVolume,
  kAreaMoment,
  kVolumeMoment = kAreaMoment + 3,
  kLanes = kVolumeMoment + 3
};
struct PartialSums {
  CompensatedSums<kLanes> sums;
  OpenFlags open;

  void addRange(const CFaltrixDoc& doc, const Vec3& origin, int32_t begin, int32_t end) {
    open.scan(doc, begin, end);
    auto batch = std::make_unique<TermBatch>();
    // Summed in a local: the members would be stored and loaded again for every term.
    CompensatedSums<kLanes> local = sums;
    for (int32_t t = begin; t < end;) {
      batch->count = 0;
      for (; t < end && batch->count < kBatch; ++t) {
        if (doc.triangleVisible[t]) {
          batch->addTriangle(doc.points.data(), doc.triangleVertices[t], origin);
        }
      }
      batch->computeTerms();
      for (int j = 0; j < batch->count; ++j) {
        local.add({batch->area[j], batch->volume[j], batch->areaMoment[0][j],
                   batch->areaMoment[1][j], batch->areaMoment[2][j], batch->volumeMoment[0][j],
                   batch->volumeMoment[1][j], batch->volumeMoment[2][j]});
      }
    }
    sums = local;
  }

  void add(const PartialSums& other) {
    sums.add(other.sums);
    open.add(other.open);
  }
};

}  // namespace

OpenReason findOpenReason(const CFaltrixDoc& doc) {
  OpenFlags flags;
  flags.scan(doc, 0, doc.triangleCount);
  return flags.reason(doc);
}

MassProperties computeMassProperties(const CFaltrixDoc& doc) {
  MassProperties result;
  Vec3 origin;
  for (int i = 0; i < 3; ++i)
    origin[i] = 0.5 * (double(doc.boundsMin[i]) + double(doc.boundsMax[i]));
  result.centroid = origin;
  const int32_t n = doc.triangleCount;
  const int32_t half = n / 2;
  PartialSums first, second;
  forkJoin(
      doc.processorCount >= 2 && n >= kTwoThreadTriangleMinimum,
      [&] { first.addRange(doc, origin, 0, half); },
      [&] { second.addRange(doc, origin, half, n); });
  first.add(second);
  result.openReason = first.open.reason(doc);
  if (result.openReason == OpenReason::Empty) return result;
  result.area = first.sums.value(kArea);
  const double volume = first.sums.value(kVolume);
  result.volume = std::fabs(volume);
  const bool byVolume = result.closed() && volume != 0.0;
  const double weight = byVolume ? volume : result.area;
  if (weight == 0.0) return result;
  for (int i = 0; i < 3; ++i) {
    const double moment = first.sums.value((byVolume ? kVolumeMoment : kAreaMoment) + i);
    result.centroid[i] = origin[i] + moment / weight;
  }
  return result;
}

}  // namespace faltrix

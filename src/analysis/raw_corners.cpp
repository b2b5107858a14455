#include "analysis/raw_corners.h"

#include "analysis/point_search.h"
#include "analysis/topology.h"

namespace faltrix {

void shareRawCorners(CFaltrixDoc& doc, const Point3f* rawPoints, int32_t rawCount) {
  const std::vector<int32_t> map = mergeExactPoints(doc, rawPoints, rawCount);
  remapAndRemoveDegenerate(doc, map);
  computeBounds(doc);
}

}  // namespace faltrix

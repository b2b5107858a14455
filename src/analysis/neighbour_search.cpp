#include "analysis/neighbour_search.h"

#include <vector>

#include "analysis/edge_match.h"

namespace faltrix {
namespace {

// skip[i] is the first index j > i at which `minimum` drops, or n: between i and skip[i] the
// minimum never decreases, so a box above K at i is above K up to skip[i].
std::vector<int32_t> skipArray(const float* minimum, int32_t n) {
  std::vector<int32_t> skip(n + 1, n);
  for (int32_t i = n - 2; i >= 0; --i) {
    skip[i] = minimum[i] > minimum[i + 1] ? i + 1 : skip[i + 1];
  }
  return skip;
}

}  // namespace

void findNeighbours(CFaltrixDoc& doc) {
  const int32_t n = doc.triangleCount;
  for (int32_t t = 0; t < n; ++t) {
    doc.triangleNeighbours[t] = {-1, -1, -1};
    doc.edgeMatchCodes[t] = {0, 0, 0};
  }
  const std::vector<int32_t> skipY = skipArray(doc.triangleMinY.data(), n);
  const std::vector<int32_t> skipZ = skipArray(doc.triangleMinZ.data(), n);
  if (doc.progressBar) {
    doc.reporter->setProgressText("Schritt 2: Geometrie wird analysiert ...");
    doc.reporter->setProgressRange(0, 100);
    doc.startProgress(n);
  }

  for (int32_t k = 0; k < n - 1; ++k) {
    doc.advanceProgress(k);
    for (int32_t edge = 0; edge < 3; ++edge) {
      if (doc.triangleNeighbours[k][edge] != -1) continue;
      int32_t partner = -1;
      int32_t partnerEdge = 0;
      int32_t a = k + 1;
      while (a < n) {
        if (doc.triangleMinX[a] > doc.triangleMaxX[k]) break;  // no later box reaches k in x
        if (doc.triangleMinY[a] > doc.triangleMaxY[k]) {
          a = skipY[a];
          continue;
        }
        if (doc.triangleMinZ[a] > doc.triangleMaxZ[k]) {
          a = skipZ[a];
          continue;
        }
        if (doc.triangleMinY[k] <= doc.triangleMaxY[a] &&
            doc.triangleMinZ[k] <= doc.triangleMaxZ[a]) {
          if (const auto match = matchTriangleEdge(doc, k, edge, a)) {
            if (doc.triangleNeighbours[k][edge] == -1) {
              linkEdges(doc, k, edge, a, *match);
              partner = a;
              partnerEdge = match->edge;
            } else {
              // A third triangle on the edge: none of them has a neighbour there.
              doc.triangleNeighbours[k][edge] = -2;
              doc.triangleNeighbours[a][match->edge] = -2;
              doc.triangleNeighbours[partner][partnerEdge] = -2;
              doc.edgeMatchCodes[k][edge] = 0;
              doc.edgeMatchCodes[a][match->edge] = 0;
              doc.edgeMatchCodes[partner][partnerEdge] = 0;
            }
          }
        }
        ++a;
      }
    }
  }
}

}  // namespace faltrix

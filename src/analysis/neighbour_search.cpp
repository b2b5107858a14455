#include "analysis/neighbour_search.h"

#include <algorithm>
#include <vector>

#include "analysis/edge_match.h"

namespace faltrix {
namespace {

// The triangles around every point, each list ascending by triangle index.
class TrianglesAroundPoints {
 public:
  explicit TrianglesAroundPoints(const CFaltrixDoc& doc) : first_(doc.pointCount + 1, 0) {
    const int32_t n = doc.triangleCount;
    for (int32_t t = 0; t < n; ++t) {
      for (int32_t p : doc.triangleVertices[t]) ++first_[p + 1];
    }
    for (std::size_t p = 1; p < first_.size(); ++p) first_[p] += first_[p - 1];
    triangles_.resize(3 * static_cast<std::size_t>(n));
    std::vector<int32_t> fill(first_.begin(), first_.end() - 1);
    for (int32_t t = 0; t < n; ++t) {
      for (int32_t p : doc.triangleVertices[t]) triangles_[fill[p]++] = t;
    }
  }

  const int32_t* begin(int32_t point) const { return triangles_.data() + first_[point]; }
  const int32_t* end(int32_t point) const { return triangles_.data() + first_[point + 1]; }

 private:
  std::vector<int32_t> first_;
  std::vector<int32_t> triangles_;
};

}  // namespace

// Every later triangle that shares an edge of k holds both its end points, so the triangles
// around the edge's first point are all the candidates there are; they are met in ascending
// order, as a scan through the box order would meet them.
void findNeighbours(CFaltrixDoc& doc) {
  const int32_t n = doc.triangleCount;
  for (int32_t t = 0; t < n; ++t) {
    doc.triangleNeighbours[t] = {-1, -1, -1};
    doc.edgeMatchCodes[t] = {0, 0, 0};
  }
  if (doc.progressBar) {
    doc.reporter->setProgressText("Schritt 2: Geometrie wird analysiert ...");
    doc.reporter->setProgressRange(0, 100);
    doc.startProgress(n);
  }
  const TrianglesAroundPoints around(doc);

  for (int32_t k = 0; k < n - 1; ++k) {
    doc.advanceProgress(k);
    for (int32_t edge = 0; edge < 3; ++edge) {
      if (doc.triangleNeighbours[k][edge] != -1) continue;
      const int32_t start = doc.triangleVertices[k][edge];
      const int32_t* candidate = std::upper_bound(around.begin(start), around.end(start), k);
      int32_t partner = -1;
      int32_t partnerEdge = 0;
      for (; candidate != around.end(start); ++candidate) {
        const int32_t a = *candidate;
        const auto match = matchTriangleEdge(doc, k, edge, a);
        if (!match) continue;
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
  }
}

}  // namespace faltrix

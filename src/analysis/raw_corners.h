// Turns the corners a reader collected into shared, ordered points: exact merge, remap with
// removal of degenerate triangles, bounding box.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/corner_table.h"
#include "analysis/fork_join.h"
#include "model/modelstore.h"

namespace faltrix {

// The corners of triangles firstTriangle … (the next part's firstTriangle or triangleCount) − 1
// are numbers in `table`.
struct CornerTablePart {
  CornerTable table;
  int32_t firstTriangle;
};

// The facets 0 … facetCount − 1 split for the readers' threads: one part below 50,000 facets or
// with one processor, else two halves, each with a table sized for its facets. Empty when the
// memory for a table cannot be had.
std::vector<CornerTablePart> cornerTablesForFacets(int32_t facetCount, int32_t processorCount);
// One past the last facet of part k.
int32_t endOfPart(const std::vector<CornerTablePart>& parts, std::size_t k, int32_t facetCount);

// Runs work(part, showsProgress) for parts 0 … partCount − 1 (one or two), the last part on the
// calling thread, which alone shows progress.
template <typename Work>
void forEachCornerPart(int32_t partCount, Work work) {
  forkJoin(
      partCount == 2, [&] { work(0, partCount == 1); },
      [&] {
        if (partCount == 2) work(1, true);
      });
}

// doc.triangleVertices and doc.triangleNormals hold doc.triangleCount ≥ 1 facets whose corners
// are numbered in the parts (ascending firstTriangle, the first 0). Gives the same points, order
// and triangles as sorting all raw corners in facet order and keeping one point of every run of
// bitwise-identical corners. The tables are released on the way.
void shareCornerTables(CFaltrixDoc& doc, std::vector<CornerTablePart> parts);

// The same for corners given as a list: the corners of the doc.triangleCount ≥ 1 triangles are
// indices into rawPoints.
void shareRawCorners(CFaltrixDoc& doc, const Point3f* rawPoints);

}  // namespace faltrix

// Turns the corners a reader collected into shared, ordered points: exact merge, remap with
// removal of degenerate triangles, bounding box.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/corner_table.h"
#include "analysis/fork_join.h"
#include "model/modelstore.h"

namespace faltrix {

// Facets firstTriangle … (the next chunk's firstTriangle or triangleCount) − 1 have their corners
// numbered in tables[table].
struct CornerChunk {
  int32_t firstTriangle;
  int32_t table;
};

// The corners a reader numbered: one table per thread, and which facets each table numbered.
struct NumberedCorners {
  std::vector<CornerTable> tables;
  std::vector<CornerChunk> chunks;  // ascending firstTriangle, the first 0
};

// The tables for reading facets 0 … facetCount − 1: one below 50,000 facets or with one
// processor, else two. Each has room for every facet, so that the threads may share the facets
// out in any way, and an index sized for its share. Empty when the memory for a table cannot be
// had.
std::vector<CornerTable> cornerTablesForFacets(int32_t facetCount, int32_t processorCount);

// Runs work(table, showsProgress) for tables 0 … tableCount − 1 (one or two), the last on the
// calling thread, which alone shows progress.
template <typename Work>
void forEachCornerTable(std::size_t tableCount, Work work) {
  forkJoin(
      tableCount == 2, [&] { work(0, tableCount == 1); },
      [&] {
        if (tableCount == 2) work(1, true);
      });
}

// doc.triangleVertices and doc.triangleNormals hold doc.triangleCount ≥ 1 facets whose corners
// are numbered in `corners`. Gives the same points, order and triangles as sorting all raw corners
// in facet order and keeping one point of every run of bitwise-identical corners, whichever table
// numbered which facets. Facets numbered kNonFiniteFacet are removed and counted in
// nonfiniteRemovedOnRead. The tables are released on the way.
void shareCornerTables(CFaltrixDoc& doc, NumberedCorners corners);

// The same for corners given as a list: the corners of the doc.triangleCount ≥ 1 triangles are
// indices into rawPoints. A facet with a NaN or infinite coordinate is left out as the readers
// leave it out.
void shareRawCorners(CFaltrixDoc& doc, const Point3f* rawPoints);

}  // namespace faltrix

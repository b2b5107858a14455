// Fills a model store from facets in memory the way the readers and the load path do, and checks
// the store's invariants.
#pragma once

#include <vector>

#include "model/modelstore.h"
#include "support/stl_files.h"

namespace faltrix::test {

// Places the facets as a reader leaves them for the point merge: triangle t with the raw corners
// 3t, 3t + 1 and 3t + 2, its given normal, triangleCount set. Returns the raw corners.
std::vector<Point3f> placeRawCorners(CFaltrixDoc& doc, const std::vector<Facet>& facets);

// Raw corners → shared points, degenerate removal, bounds (as a reader does).
void shareFacets(CFaltrixDoc& doc, const std::vector<Facet>& facets);

// shareFacets, then the geometry analysis and the mesh labelling (as a load does).
void analyseFacets(CFaltrixDoc& doc, const std::vector<Facet>& facets);

// Describes the first broken invariant (finite coordinates, triangle and point order, corner 0
// smallest, no equal corners, neighbours symmetric through their match codes); empty when all hold.
std::string brokenInvariant(const CFaltrixDoc& doc);

}  // namespace faltrix::test

// The neighbour search over ordered triangles with their boxes.
#pragma once

#include "model/modelstore.h"

namespace faltrix {

// Sets every neighbour entry and edge match code of the triangleCount triangles: the one other
// triangle on an edge, -1 for a free edge, -2 (code 0) for an edge shared by three or more.
// Advances an open progress bar per triangle.
void findNeighbours(CFaltrixDoc& doc);

}  // namespace faltrix

// The neighbour search over ordered triangles with their boxes.
#pragma once

#include <cstddef>

#include "model/modelstore.h"

namespace faltrix {

// Sets every neighbour entry and edge match code of the triangleCount triangles: the one other
// triangle on an edge, -1 for a free edge, -2 (code 0) for an edge shared by three or more.
// Advances an open progress bar per triangle.
// `workspace` holds at least kNeighbourWorkspacePerTriangle × triangleCount bytes, overwritten.
inline constexpr std::size_t kNeighbourWorkspacePerTriangle = 24;
void findNeighbours(CFaltrixDoc& doc, FixedArray<std::byte>& workspace);

}  // namespace faltrix

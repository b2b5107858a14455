// Pass-2 handlers of the Open Inventor shape nodes that take their corners from point stores:
// face sets, triangle sets and strips, fans and quad meshes, indexed or not.
#pragma once

#include <cstddef>
#include <string_view>

#include "convert/scene_state.h"

namespace faltrix {

bool isInventorPointShape(std::string_view name);

// Writes the shape whose name is token `at`. Returns the index after its closing brace, or 0
// when the shape's requirements fail (the walk then ends).
std::size_t writeInventorPointShape(SceneState& state, std::size_t at);

// The faces of the index list state.indices[0 .. count) over `points`, ending at negative
// entries; shared with the VRML 97 "IndexedFaceSet". False when the list holds fewer than 4
// entries or an index lies outside the points.
bool writeIndexedFaces(SceneState& state, const PointStore& points, std::size_t count);

}  // namespace faltrix

// The node reader for ASCII Open Inventor and VRML 1.0 files, in the two passes of the scene
// conversion. Materials, normals, textures, lights, cameras and text are not converted.
#pragma once

#include "convert/scene_state.h"
#include "convert/scene_syntax.h"

namespace faltrix {

// Pass 1: checks the nodes it knows, skips the ignored ones and keeps the tokens that matter in
// state.tokens, with the DEF entries and the brace depth. False when a node breaks its syntax;
// pass 1 then ends at once.
bool readInventorTokens(TokenInput& in, SceneState& state);

// Pass 2: walks the kept tokens and writes the facets of every shape. A shape whose requirements
// fail (too short an index list, too few points, an index outside the points) ends the walk.
// Returns false when braces were left open, which the caller reports as a structure fault.
bool writeInventorFacets(SceneState& state);

}  // namespace faltrix

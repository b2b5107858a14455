// Parse functions of the converters, run inside the conversion frame (convert/conversion.h).
#pragma once

#include "convert/conversion.h"

namespace faltrix {

// Princeton OFF: vertices, then faces of up to 1000 corners.
ParseResult parseOff(Conversion& conversion);

// Alias/Wavefront OBJ: "v" positions and "f" faces; everything else is skipped.
ParseResult parseObj(Conversion& conversion);

// Stanford PLY, ASCII or binary in either byte order: the vertex and face elements.
ParseResult parsePly(Conversion& conversion);

}  // namespace faltrix

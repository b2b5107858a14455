// Parse functions of the scene converters, run inside the conversion frame (convert/conversion.h):
// one driver checks the header, reads the file into a token store (pass 1) and writes the facets
// of its shapes while walking the tokens with a transformation list (pass 2).
#pragma once

#include "convert/conversion.h"

namespace faltrix {

// Open Inventor: the header must be "#Inventor V… ascii"; read by the Open Inventor reader.
ParseResult convertInventor(Conversion& conversion);

// VRML: "#VRML V1… ascii" is read by the Open Inventor reader, "#VRML V2… utf8" by the VRML 97
// reader (the header compared without regard to case).
ParseResult convertVrml97(Conversion& conversion);

}  // namespace faltrix

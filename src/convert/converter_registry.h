// The converters by input file extension: the one place where a converter is hooked in.
#pragma once

#include <string>
#include <string_view>

#include "convert/conversion.h"

namespace faltrix {

// The converter for a file name extension without the dot, compared without regard to case
// ("off", "obj", "ply", "iv", "wrl"); nullptr when there is none.
const ConverterFormat* converterForExtension(std::string_view extension);

// The converter for an input file by its extension as above; ".vrml" and ".wrz" are VRML, and a
// ".gz" ending is looked through (".wrl.gz"). nullptr when there is none.
const ConverterFormat* converterForPath(const std::string& path);

}  // namespace faltrix

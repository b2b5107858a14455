// What the converter fuzz targets do with one input: convert it as `faltrix-cli convert` does,
// through the conversion frame, into a binary STL file in the scratch folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace faltrix::fuzz {

// `extension` chooses the converter ("off", "obj", "ply", "iv", "wrl").
void exerciseConversion(std::string_view extension, const std::uint8_t* data, std::size_t size);

}  // namespace faltrix::fuzz

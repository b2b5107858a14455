// What the STL fuzz targets do with one input: load it as the viewer does, then run every
// operation that reads the whole store (statistics, both saves, normals, topology recomputation,
// reversal) and abort when the store's invariants break.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/modelstore.h"

namespace faltrix::fuzz {

void exerciseStlLoad(CFaltrixDoc& doc, const std::uint8_t* data, std::size_t size);

}  // namespace faltrix::fuzz

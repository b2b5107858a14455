// Compares two model stores field by field and by the bytes of the files saved from them.
#pragma once

#include <string>

#include "model/modelstore.h"

namespace faltrix::test {

// The name of every field in which the stores differ (counters, bounds, every per-point and
// per-triangle array, the saved binary and ASCII bytes); empty when they are the same.
std::string storeDifferences(CFaltrixDoc& a, CFaltrixDoc& b);

}  // namespace faltrix::test

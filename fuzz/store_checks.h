// The checks the fuzz targets make on model stores: a failed one prints what broke and aborts, so
// that the fuzzer keeps the input.
#pragma once

#include "model/modelstore.h"

namespace faltrix::fuzz {

// The store's invariants (triangle and point order, corners, neighbours) hold after `step`.
void requireInvariants(const CFaltrixDoc& doc, const char* step);

// The stores are the same in every field and in the files saved from them; `what` names them.
void requireSameStores(CFaltrixDoc& a, CFaltrixDoc& b, const char* what);

}  // namespace faltrix::fuzz

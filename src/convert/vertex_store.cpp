/*
 * Reserving only records the capacity, refusing one whose byte size would overflow.
 */
#include "convert/vertex_store.h"

#include <limits>

namespace faltrix {

bool VertexStore::reserve(std::size_t capacity) {
  release();
  if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(Point3f)) return false;
  capacity_ = capacity;
  return true;
}

}  // namespace faltrix

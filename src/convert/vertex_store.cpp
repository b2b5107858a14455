#include "convert/vertex_store.h"

#include <limits>

namespace faltrix {

bool VertexStore::reserve(std::size_t capacity) {
  release();
  if (capacity == 0) return true;
  if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(Point3f)) return false;
  points_ = FixedArray<Point3f>(capacity);
  return static_cast<bool>(points_);
}

}  // namespace faltrix

// Points of the converters, three single floats each, in a store reserved once per conversion.
// The reservation is lazily committed: capacity that is never written costs no resident memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/fixed_array.h"
#include "model/modelstore.h"

namespace faltrix {

// Fixed capacity of the OBJ and scene point stores.
inline constexpr std::size_t kConverterPointCapacity = 40'000'000;

class VertexStore {
 public:
  // Reserves room for `capacity` points and empties the store. False when the memory cannot be
  // reserved; the store is then empty with no capacity.
  bool reserve(std::size_t capacity);
  void release() {
    points_ = FixedArray<Point3f>();
    count_ = 0;
  }

  // Appends a point; false when the store is full.
  bool append(const Point3f& point) {
    if (count_ >= points_.capacity()) return false;
    points_[count_++] = point;
    return true;
  }
  void clear() { count_ = 0; }

  std::size_t size() const { return count_; }
  std::size_t capacity() const { return points_.capacity(); }
  // Callers check indices from a file against size() before use.
  const Point3f& operator[](std::size_t i) const { return points_[i]; }
  Point3f& operator[](std::size_t i) { return points_[i]; }
  bool contains(std::int64_t index) const {
    return index >= 0 && static_cast<std::uint64_t>(index) < count_;
  }

 private:
  FixedArray<Point3f> points_;
  std::size_t count_ = 0;
};

}  // namespace faltrix

// Points of the converters, three single floats each, up to a capacity set once per conversion.
// Memory grows with the points appended, so a large capacity costs neither address space nor
// resident memory until it is used.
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
  // Empties the store and sets its capacity. False when the capacity cannot be addressed; the
  // store is then empty with no capacity.
  bool reserve(std::size_t capacity);
  void release() {
    points_ = FixedArray<Point3f>();
    count_ = capacity_ = 0;
  }

  // Appends a point; false when the store is full or memory cannot be had.
  bool append(const Point3f& point) {
    if (count_ >= points_.capacity() && !points_.ensure(count_ + 1, capacity_)) return false;
    points_[count_++] = point;
    return true;
  }
  void clear() { count_ = 0; }

  std::size_t size() const { return count_; }
  std::size_t capacity() const { return capacity_; }
  // Callers check indices from a file against size() before use.
  const Point3f& operator[](std::size_t i) const { return points_[i]; }
  Point3f& operator[](std::size_t i) { return points_[i]; }
  bool contains(std::int64_t index) const {
    return index >= 0 && static_cast<std::uint64_t>(index) < count_;
  }

 private:
  FixedArray<Point3f> points_;
  std::size_t count_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace faltrix

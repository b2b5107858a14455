// A fixed-capacity array of trivially copyable elements, reserved once.
// The memory comes zero-filled straight from the kernel, so capacity that is never written costs
// address space but no resident memory: a fresh store of 10 million triangles stays small.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace faltrix {

// Reserves `bytes` of zero-filled, lazily committed memory; nullptr when it cannot.
void* reserveZeroedMemory(std::size_t bytes);
// Commits the pages that hold `bytes` from `start` in one call; pages already there stay.
void commitReservedMemory(void* start, std::size_t bytes);
void releaseReservedMemory(void* memory, std::size_t bytes);
// Hands the pages of reserved memory back to the kernel; they read as zero afterwards.
void discardReservedMemory(void* memory, std::size_t bytes);
// Moves a reservation to `newBytes`, keeping its contents (pages are remapped, not copied);
// nullptr, with the old reservation untouched, when it cannot.
void* resizeReservedMemory(void* memory, std::size_t oldBytes, std::size_t newBytes);

template <typename T>
class FixedArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  FixedArray() = default;
  explicit FixedArray(std::size_t capacity)
      : data_(static_cast<T*>(reserveZeroedMemory(capacity * sizeof(T)))),
        capacity_(data_ ? capacity : 0) {}
  ~FixedArray() { releaseReservedMemory(data_, capacity_ * sizeof(T)); }

  // An array of `size` elements that is about to be written in full: its pages are committed
  // at once (see commit).
  static FixedArray committed(std::size_t size) {
    FixedArray array(size);
    array.commit(0, size);
    return array;
  }

  FixedArray(const FixedArray&) = delete;
  FixedArray& operator=(const FixedArray&) = delete;
  FixedArray(FixedArray&& other) noexcept { swap(other); }
  FixedArray& operator=(FixedArray&& other) noexcept {
    FixedArray(std::move(other)).swap(*this);
    return *this;
  }

  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t capacity() const { return capacity_; }
  explicit operator bool() const { return data_ != nullptr; }
  // Zeroes every element by returning the memory to the kernel: a small model loaded after a big
  // one does not keep the big one's resident memory.
  void discard() { discardReservedMemory(data_, capacity_ * sizeof(T)); }
  // Commits the pages of elements first … last − 1 in one call before a pass fills them: a fault
  // for every 4 kB page on first touch costs more than the filling itself. A pass on two threads
  // commits each thread's range on that thread, so that both clear pages. Contents stay.
  void commit(std::size_t first, std::size_t last) {
    if (last > capacity_) last = capacity_;
    if (first < last) commitReservedMemory(data_ + first, (last - first) * sizeof(T));
  }

  // Makes room for `size` elements, growing the capacity at least twofold but not beyond `limit`
  // elements; the contents stay. False, with the array unchanged, when `size` exceeds `limit` or
  // the memory cannot be had. Growing on demand keeps the reserved address space small.
  bool ensure(std::size_t size, std::size_t limit) {
    if (size <= capacity_) return true;
    if (limit > static_cast<std::size_t>(-1) / sizeof(T))
      limit = static_cast<std::size_t>(-1) / sizeof(T);
    if (size > limit) return false;
    std::size_t capacity = capacity_ > limit / 2 ? limit : 2 * capacity_;
    if (capacity < size) capacity = size;
    if (capacity < kMinimumGrowth && limit >= kMinimumGrowth) capacity = kMinimumGrowth;
    void* moved = data_ ? resizeReservedMemory(data_, capacity_ * sizeof(T), capacity * sizeof(T))
                        : reserveZeroedMemory(capacity * sizeof(T));
    if (!moved) return false;
    data_ = static_cast<T*>(moved);
    capacity_ = capacity;
    return true;
  }

 private:
  static constexpr std::size_t kMinimumGrowth = 65536 / sizeof(T) + 1;

  void swap(FixedArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
  }

  T* data_ = nullptr;
  std::size_t capacity_ = 0;
};

}  // namespace faltrix

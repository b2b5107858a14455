// A fixed-capacity array of trivially copyable elements, reserved once.
// The memory comes zero-filled straight from the kernel, so capacity that is never written costs
// address space but no resident memory: a fresh store of 10 million triangles stays small. Big
// arrays ask for huge pages, so their resident size grows in steps of 2 MB.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace faltrix {

// Reserves `bytes` of zero-filled, lazily committed memory; nullptr when it cannot.
void* reserveZeroedMemory(std::size_t bytes);
void releaseReservedMemory(void* memory, std::size_t bytes);
// Hands the pages of reserved memory back to the kernel; they read as zero afterwards.
void discardReservedMemory(void* memory, std::size_t bytes);

template <typename T>
class FixedArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  FixedArray() = default;
  explicit FixedArray(std::size_t capacity)
      : data_(static_cast<T*>(reserveZeroedMemory(capacity * sizeof(T)))),
        capacity_(data_ ? capacity : 0) {}
  ~FixedArray() { releaseReservedMemory(data_, capacity_ * sizeof(T)); }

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

 private:
  void swap(FixedArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
  }

  T* data_ = nullptr;
  std::size_t capacity_ = 0;
};

}  // namespace faltrix

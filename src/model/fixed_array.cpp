#include "model/fixed_array.h"

#include <sys/mman.h>

#include <cstdint>

namespace faltrix {

namespace {

constexpr std::uintptr_t kPageBytes = 4096;
// Below this one call saves too few faults to matter.
constexpr std::size_t kCommitMinimumBytes = std::size_t(256) << 10;

}  // namespace

void* reserveZeroedMemory(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return memory == MAP_FAILED ? nullptr : memory;
}

void commitReservedMemory(void* start, std::size_t bytes) {
  if (!start || bytes < kCommitMinimumBytes) return;
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t first = address & ~(kPageBytes - 1);
  // A failure only means that the pages come one fault at a time, as without the call.
  madvise(reinterpret_cast<void*>(first), address + bytes - first, MADV_POPULATE_WRITE);
}

void releaseReservedMemory(void* memory, std::size_t bytes) {
  if (memory) munmap(memory, bytes);
}

void discardReservedMemory(void* memory, std::size_t bytes) {
  if (memory) madvise(memory, bytes, MADV_DONTNEED);
}

void* resizeReservedMemory(void* memory, std::size_t oldBytes, std::size_t newBytes) {
  void* moved = mremap(memory, oldBytes, newBytes, MREMAP_MAYMOVE);
  return moved == MAP_FAILED ? nullptr : moved;
}

}  // namespace faltrix

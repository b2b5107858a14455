#include "model/fixed_array.h"

#include <sys/mman.h>

#include <cstdint>

namespace faltrix {

namespace {

// Below this a huge page would mostly hold capacity that is never used.
constexpr std::size_t kHugePageMinimumBytes = std::size_t(8) << 20;

constexpr std::uintptr_t kPageBytes = 4096;
// Below this one call saves too few faults to matter.
constexpr std::size_t kCommitMinimumBytes = std::size_t(256) << 10;

}  // namespace

void* reserveZeroedMemory(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  // The first touch of a 4 kB page costs a fault; big arrays are filled front to back, so huge
  // pages (where the kernel allows them) cut the faults of a large model by a factor of 512.
  adviseHugePages(memory, bytes, true);
  return memory;
}

void adviseHugePages(void* memory, std::size_t bytes, bool wanted) {
  if (memory && bytes >= kHugePageMinimumBytes) {
    madvise(memory, bytes, wanted ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
  }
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
  if (moved == MAP_FAILED) return nullptr;
  // An array that started small and grew big is filled front to back all the same.
  if (oldBytes < kHugePageMinimumBytes) adviseHugePages(moved, newBytes, true);
  return moved;
}

}  // namespace faltrix

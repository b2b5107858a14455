#include "model/fixed_array.h"

#include <sys/mman.h>

namespace faltrix {

void* reserveZeroedMemory(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return memory == MAP_FAILED ? nullptr : memory;
}

void releaseReservedMemory(void* memory, std::size_t bytes) {
  if (memory) munmap(memory, bytes);
}

void* resizeReservedMemory(void* memory, std::size_t oldBytes, std::size_t newBytes) {
  void* moved = mremap(memory, oldBytes, newBytes, MREMAP_MAYMOVE);
  return moved == MAP_FAILED ? nullptr : moved;
}

}  // namespace faltrix

// Fuzz target: the .ply converter.
#include "conversion_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  faltrix::fuzz::exerciseConversion("ply", data, size);
  return 0;
}

// Fuzz target: the .obj converter.
#include "conversion_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  faltrix::fuzz::exerciseConversion("obj", data, size);
  return 0;
}

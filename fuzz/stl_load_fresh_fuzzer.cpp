// Fuzz target: the STL load path with a fresh store per input, as faltrix-cli has it.
#include "stl_load_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  faltrix::CFaltrixDoc doc;
  faltrix::fuzz::exerciseStlLoad(doc, data, size);
  return 0;
}

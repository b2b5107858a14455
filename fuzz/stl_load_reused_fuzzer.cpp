// Fuzz target: the STL load path with one store for all inputs, as the viewer keeps it, so that
// each load follows the model of the previous input.
#include "stl_load_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static faltrix::CFaltrixDoc doc;
  faltrix::fuzz::exerciseStlLoad(doc, data, size);
  return 0;
}

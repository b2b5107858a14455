// Fuzz target: the STL load path with one store for all inputs, as the viewer keeps it. Each input
// is loaded right after a small model, so that a finding replays on its own, and then once more
// over itself.
#include "fuzz_scratch.h"
#include "model/load_pipeline.h"
#include "stl_load_exercise.h"
#include "support/stl_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace faltrix;
  static CFaltrixDoc doc;
  static const std::string previousModel = [] {
    const std::string path = fuzz::scratchPath("previous.stl");
    test::writeBinaryStl(path, "previous model", test::cubeFacets(2.0f));
    return path;
  }();
  loadModelFile(doc, previousModel);
  fuzz::exerciseStlLoad(doc, data, size);
  fuzz::exerciseStlLoad(doc, data, size);
  return 0;
}

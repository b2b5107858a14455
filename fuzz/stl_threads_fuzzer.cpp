// Fuzz target: an STL file read and analysed as a load does, once with the worker thread and once
// without; the read results and the stores must be the same in every field. Built with
// FALTRIX_FUZZ_THRESHOLDS, every input of more than a few facets or 100 bytes takes the two-thread
// paths of the readers and the analysis.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "analysis/topology.h"
#include "fuzz_scratch.h"
#include "model/stl_reader.h"
#include "store_checks.h"

namespace {

using namespace faltrix;

struct Reading {
  std::unique_ptr<CFaltrixDoc> doc = std::make_unique<CFaltrixDoc>();
  StlReadResult result;
};

Reading read(const std::string& path, int32_t processorCount) {
  Reading reading;
  CFaltrixDoc& doc = *reading.doc;
  doc.processorCount = processorCount;
  reading.result = readAsciiStl(doc, path);
  if (!reading.result) reading.result = readBinaryStl(doc, path);
  if (reading.result) {
    analyseGeometry(doc);
    labelMeshes(doc);
  }
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::writeScratchFile("in.stl", data, size);
  Reading one = read(path, 1);
  Reading two = read(path, 2);
  const StlReadResult& a = one.result;
  const StlReadResult& b = two.result;
  if (a.accepted != b.accepted || a.shortRead != b.shortRead ||
      a.capacityReached != b.capacityReached || one.doc->title() != two.doc->title()) {
    std::fprintf(stderr, "read results or titles differ between one thread and two\n");
    std::abort();
  }
  if (a) fuzz::requireSameStores(*one.doc, *two.doc, "the stores of one thread and two");
  return 0;
}

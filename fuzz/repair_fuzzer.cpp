// Fuzz target: the repair of a loaded STL file, with the options the last byte chooses, run twice.
// The store's invariants hold after each run, and a second run that reports no change leaves the
// store as one run left it.
#include <cstdint>
#include <memory>

#include "analysis/model_repair.h"
#include "fuzz_scratch.h"
#include "model/load_pipeline.h"
#include "store_checks.h"

namespace {

using namespace faltrix;

RepairOptions optionsOf(std::uint8_t choice) {
  constexpr int32_t kHoleEdges[4] = {kMaxHoleEdges, 3, 4, 16};
  constexpr int32_t kMeshTriangles[4] = {0, 0, 2, 12};
  constexpr double kMeshAreaPercent[4] = {0.0, 0.0, 0.5, 15.0};
  RepairOptions options;
  options.fillHoles = (choice & 1) == 0;
  options.maxHoleEdges = kHoleEdges[choice >> 1 & 3];
  options.strayParts.isolated = (choice & 8) != 0;
  options.strayParts.minMeshTriangles = kMeshTriangles[choice >> 4 & 3];
  options.strayParts.minMeshAreaPercent = kMeshAreaPercent[choice >> 6 & 3];
  return options;
}

// The input loaded and repaired once; null when it does not load.
std::unique_ptr<CFaltrixDoc> repairedOnce(const std::string& path, const RepairOptions& options) {
  auto doc = std::make_unique<CFaltrixDoc>();
  if (loadModelFile(*doc, path).status != LoadStatus::Loaded) return nullptr;
  // The analysis of the repair shares its work wherever the sizes allow, on any machine.
  doc->processorCount = 2;
  repairModel(*doc, options);
  fuzz::requireInvariants(*doc, "the repair");
  return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::writeScratchFile("in.stl", data, size);
  const RepairOptions options = optionsOf(size > 0 ? data[size - 1] : 0);
  const std::unique_ptr<CFaltrixDoc> once = repairedOnce(path, options);
  if (!once) return 0;
  const std::unique_ptr<CFaltrixDoc> twice = repairedOnce(path, options);
  const bool changedAgain = repairModel(*twice, options).changed;
  fuzz::requireInvariants(*twice, "the second repair");
  if (!changedAgain)
    fuzz::requireSameStores(*once, *twice, "one repair and a second unchanging one");
  return 0;
}

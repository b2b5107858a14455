/*
 * Loads one fuzz input as an STL file from the scratch folder and, once it loads, checks the
 * store's invariants, reads its statistics and message lines, saves it in both formats, then runs
 * the normal, topology and reversal steps the input's last byte steers, rereading everything at
 * the end.
 */
#include "stl_load_exercise.h"

#include "analysis/normals.h"
#include "analysis/topology_recompute.h"
#include "fuzz_scratch.h"
#include "model/load_pipeline.h"
#include "model/save_model.h"
#include "model/statistics.h"
#include "store_checks.h"

namespace faltrix::fuzz {

namespace {

void readEverything(CFaltrixDoc& doc, double seconds) {
  statisticsFields(doc);
  loadMessageLine(doc, seconds);
  formatMessageLine(doc);
}

}  // namespace

void exerciseStlLoad(CFaltrixDoc& doc, const std::uint8_t* data, std::size_t size) {
  const LoadResult loaded = loadModelFile(doc, writeScratchFile("in.stl", data, size));
  if (loaded.status != LoadStatus::Loaded) return;
  requireInvariants(doc, "the load");
  readEverything(doc, loaded.seconds);

  // Both saves write the same scratch file, the ASCII one last, and asciiFormat stays 1 for the
  // steps after.
  for (const int ascii : {0, 1}) {
    doc.asciiFormat = ascii;
    saveModel(doc, scratchPath("out.stl"));
  }

  recomputeNormals(doc, false);
  // The last byte chooses the recomputation, so that the fuzzer steers it along with the file.
  const std::uint8_t choice = size > 0 ? data[size - 1] : 0;
  // Example: a last byte of 0x06 takes tolerance 0.1 (bits 0–1 give 2), sets the flag (bit 2) and
  // leaves bit 3 clear for reverseNormals.
  constexpr double kTolerances[4] = {0.0, 1e-4, 0.1, 10.0};
  const RecomputeResult recomputed =
      recomputeTopologyWith(doc, kTolerances[choice & 3], (choice & 4) != 0);
  if (recomputed.analysed) requireInvariants(doc, "the topology recomputation");
  recomputeNormals(doc, true);
  reverseNormals(doc, (choice & 8) != 0);
  readEverything(doc, recomputed.seconds);
}

}  // namespace faltrix::fuzz

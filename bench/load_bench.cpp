// Load plus analysis of a closed mesh of about one million triangles, binary and ASCII.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "model/load_pipeline.h"
#include "support/stl_files.h"

namespace {

using namespace faltrix;

// Times loading the same 1,000,000-triangle torus from a binary and from an ASCII STL file, both
// written once on the first call of files(). loadFile reuses one document for every iteration and
// stops a run whose load status or triangle count is wrong; afterwards it reports that count and
// the process's peak resident memory.
constexpr int kRingSegments = 1000;
constexpr int kTubeSegments = 500;  // 2 × 1000 × 500 = 1,000,000 triangles

// Both files hold the same facets from test::torusFacets, so the two benchmarks differ only in the
// encoding.
struct Files {
  Files() {
    const auto facets = test::torusFacets(kRingSegments, kTubeSegments);
    test::writeBinaryStl(binary, "bench torus", facets);
    test::writeAsciiStl(ascii, "bench torus", facets);
  }
  test::TempDir dir;
  std::string binary = dir.file("torus-binary.stl");
  std::string ascii = dir.file("torus-ascii.stl");
};

const Files& files() {
  static const Files instance;
  return instance;
}

void loadFile(benchmark::State& state, const std::string& path) {
  // One document serves every iteration, and its triangle count after the last load is the one
  // reported.
  auto doc = std::make_unique<CFaltrixDoc>();
  for (auto _ : state) {
    const LoadResult result = loadModelFile(*doc, path);
    if (result.status != LoadStatus::Loaded ||
        doc->triangleCount != 2 * kRingSegments * kTubeSegments) {
      state.SkipWithError("the mesh did not load whole");
      return;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["triangles"] = doc->triangleCount;
  state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_LoadBinary(benchmark::State& state) {
  loadFile(state, files().binary);
}
void BM_LoadAscii(benchmark::State& state) {
  loadFile(state, files().ascii);
}

BENCHMARK(BM_LoadBinary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadAscii)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

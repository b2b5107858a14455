// Conversion of generated meshes of about one million triangles in every input format: a torus
// grid written as OFF, OBJ, ASCII and binary PLY, VRML 97 and Open Inventor. Reports MB/s of the
// input and the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "convert/converter_registry.h"
#include "support/recording_reporter.h"
#include "support/stl_files.h"

namespace {

using namespace faltrix;

// Writes one torus mesh of 1000 × 500 grid points and 1,000,000 triangles into six input formats
// in a temp folder, then times converting each file to STL. Files builds every input on the first
// call of files(), using the points from torusPoints and the triangles from forEachTriangle,
// written through Writer by writeText or writeBinaryPly. convert measures the input's size,
// converts it repeatedly, stops a run whose facet count differs from 2 × kRing × kTube, and
// reports throughput and peak memory.
constexpr int kRing = 1000;
constexpr int kTube = 500;  // 2 × 1000 × 500 = 1,000,000 triangles

// Coordinates are kept as double; the text writers print them with six decimals and the binary PLY
// narrows them to float.
struct Point {
  double x, y, z;
};

// The torus grid: point (i, j) at index i·kTube + j; each cell two triangles.
std::vector<Point> torusPoints() {
  std::vector<Point> points;
  points.reserve(kRing * kTube);
  for (int i = 0; i < kRing; ++i) {
    // u goes round the ring and v round the tube; the centre circle has radius 10 and the tube
    // radius 3, so x and y span −13 to 13 and z −3 to 3.
    const double u = 2 * std::numbers::pi * i / kRing;
    for (int j = 0; j < kTube; ++j) {
      const double v = 2 * std::numbers::pi * j / kTube;
      const double r = 10 + 3 * std::cos(v);
      points.push_back({r * std::cos(u), r * std::sin(u), 3 * std::sin(v)});
    }
  }
  return points;
}

void forEachTriangle(const std::function<void(int, int, int)>& triangle) {
  for (int i = 0; i < kRing; ++i) {
    for (int j = 0; j < kTube; ++j) {
      // Corners a=(i,j), b=(i+1,j), c=(i+1,j+1), d=(i,j+1), with both indices wrapping so the
      // surface closes: for i=999, j=499 this gives a=499999, b=499, c=0, d=499500.
      const int a = i * kTube + j, b = ((i + 1) % kRing) * kTube + j;
      const int c = ((i + 1) % kRing) * kTube + (j + 1) % kTube, d = i * kTube + (j + 1) % kTube;
      triangle(a, b, c);
      triangle(c, d, a);
    }
  }
}

// Owns one file opened for binary writing and closes it when destroyed, so each file is finished
// at the end of the writer's scope.
class Writer {
 public:
  explicit Writer(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}
  ~Writer() { std::fclose(file_); }
  template <typename... Args>
  void print(const char* format, Args... args) {
    std::fprintf(file_, format, args...);
  }
  void bytes(const void* data, std::size_t size) { std::fwrite(data, 1, size, file_); }

 private:
  std::FILE* file_;
};

// Writes head, every point with pointFormat, middle, every triangle with faceFormat, then tail;
// firstIndex is added to each index so that OBJ's 1-based numbering comes out right.
void writeText(const std::string& path, const char* head, const char* pointFormat,
               const char* middle, const char* faceFormat, const char* tail, int firstIndex = 0) {
  Writer out(path);
  out.print("%s", head);
  for (const Point& p : torusPoints()) out.print(pointFormat, p.x, p.y, p.z);
  out.print("%s", middle);
  forEachTriangle([&](int a, int b, int c) {
    out.print(faceFormat, a + firstIndex, b + firstIndex, c + firstIndex);
  });
  out.print("%s", tail);
}

void writeBinaryPly(const std::string& path) {
  Writer out(path);
  out.print(
      "ply\nformat binary_little_endian 1.0\nelement vertex %d\nproperty float x\n"
      "property float y\nproperty float z\nelement face %d\n"
      "property list uchar int vertex_indices\nend_header\n",
      kRing * kTube, 2 * kRing * kTube);
  for (const Point& p : torusPoints()) {
    // Each vertex is three 4-byte floats and each face is one count byte of 3 followed by three
    // ints, all in the host's byte order.
    const float xyz[3] = {float(p.x), float(p.y), float(p.z)};
    out.bytes(xyz, sizeof xyz);
  }
  forEachTriangle([&](int a, int b, int c) {
    const unsigned char three = 3;
    const int corners[3] = {a, b, c};
    out.bytes(&three, 1);
    out.bytes(corners, sizeof corners);
  });
}

// Members are initialized before the constructor body runs, and dir is declared before the paths,
// so every path names a file in the temp folder by the time the writers use it.
struct Files {
  Files() {
    const int points = kRing * kTube, faces = 2 * kRing * kTube;
    char head[256];
    // OFF and PLY need the counts in the header, so it is formatted first; the same buffer is
    // reused for the PLY header below.
    std::snprintf(head, sizeof head, "OFF\n%d %d 0\n", points, faces);
    writeText(off, head, "%.6f %.6f %.6f\n", "", "3 %d %d %d\n", "");
    // OBJ numbers its vertices from 1.
    writeText(obj, "# torus\n", "v %.6f %.6f %.6f\n", "", "f %d %d %d\n", "", 1);
    std::snprintf(head, sizeof head,
                  "ply\nformat ascii 1.0\nelement vertex %d\nproperty float x\nproperty float y\n"
                  "property float z\nelement face %d\nproperty list uchar int vertex_indices\n"
                  "end_header\n",
                  points, faces);
    writeText(plyAscii, head, "%.6f %.6f %.6f\n", "", "3 %d %d %d\n", "");
    writeBinaryPly(plyBinary);
    // VRML and Inventor end each face with -1; both scenes wrap the mesh in a translation by 1
    // along x.
    writeText(wrl,
              "#VRML V2.0 utf8\nTransform { translation 1 0 0 children [ Shape { geometry "
              "IndexedFaceSet { coord Coordinate { point [\n",
              "%.6f %.6f %.6f,\n", "] }\ncoordIndex [\n", "%d, %d, %d, -1,\n", "] } } ] }\n");
    writeText(iv,
              "#Inventor V2.1 ascii\nSeparator { Translation { translation 1 0 0 }\n"
              "Coordinate3 { point [\n",
              "%.6f %.6f %.6f,\n", "] }\nIndexedFaceSet { coordIndex [\n", "%d, %d, %d, -1,\n",
              "] } }\n");
  }
  test::TempDir dir;
  std::string off = dir.file("torus.off"), obj = dir.file("torus.obj");
  std::string plyAscii = dir.file("ascii.ply"), plyBinary = dir.file("binary.ply");
  std::string wrl = dir.file("torus.wrl"), iv = dir.file("torus.iv");
};

// Built on first use by whichever benchmark runs first, then shared by all six.
const Files& files() {
  static const Files instance;
  return instance;
}

void convert(benchmark::State& state, const std::string& path) {
  // Every benchmark converts to the same out.stl path in the shared folder.
  const std::string output = files().dir.file("out.stl");
  std::uint64_t bytes = 0;
  // The input size is read once, outside the timed loop; if the file cannot be opened it stays 0,
  // and so does the reported rate.
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    std::fseek(in, 0, SEEK_END);
    bytes = static_cast<std::uint64_t>(std::ftell(in));
    std::fclose(in);
  }
  for (auto _ : state) {
    test::RecordingReporter reporter;
    const ConversionResult result = runConversion(
        *converterForPath(path), ConversionRequest{path, output, 0.05, false}, reporter);
    // Any count other than 1,000,000 means the mesh was not converted whole, so the benchmark
    // stops rather than report a timing.
    if (result.facetCount != 2u * kRing * kTube) {
      state.SkipWithError("the mesh was not converted whole");
      return;
    }
  }
  // Bytes per iteration times the number of iterations gives the rate the library reports.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  rusage usage{};
  // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MB; it is the peak of the whole
  // process so far, including file generation and earlier benchmarks.
  getrusage(RUSAGE_SELF, &usage);
  state.counters["input_MB"] = double(bytes) / 1e6;
  state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_ConvertOff(benchmark::State& state) {
  convert(state, files().off);
}
void BM_ConvertObj(benchmark::State& state) {
  convert(state, files().obj);
}
void BM_ConvertPlyAscii(benchmark::State& state) {
  convert(state, files().plyAscii);
}
void BM_ConvertPlyBinary(benchmark::State& state) {
  convert(state, files().plyBinary);
}
void BM_ConvertVrml97(benchmark::State& state) {
  convert(state, files().wrl);
}
void BM_ConvertInventor(benchmark::State& state) {
  convert(state, files().iv);
}

// Wall-clock time is reported, which includes time spent waiting on file reads and writes.
BENCHMARK(BM_ConvertOff)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertObj)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertPlyAscii)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertPlyBinary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertVrml97)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertInventor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

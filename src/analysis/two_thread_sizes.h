// The sizes from which work is shared with the worker thread (when processorCount ≥ 2), and the
// pieces in which the threads share it. Below them starting a thread costs more than it saves.
//
// A build with FALTRIX_FUZZ_THRESHOLDS divides the sizes by 10,000 and the pieces by 1,024, so
// that the few facets of a fuzzer's input take the two-thread paths as well, while a test of ten
// million facets still reads its file in a few hundred thousand blocks; the results stay the same
// either way.
#pragma once

#include <cstddef>
#include <cstdint>

namespace faltrix {

#ifdef FALTRIX_FUZZ_THRESHOLDS
inline constexpr int32_t kThresholdDivisor = 10'000;
inline constexpr int32_t kPieceDivisor = 1'024;
#else
inline constexpr int32_t kThresholdDivisor = 1;
inline constexpr int32_t kPieceDivisor = 1;
#endif

inline constexpr int32_t kTwoThreadPointMinimum = 25'000 / kThresholdDivisor;
// Also the point count from which the projection shares its points.
inline constexpr int32_t kTwoThreadTriangleMinimum = 50'000 / kThresholdDivisor;
// An ASCII STL file is read in two parts from this length on.
inline constexpr int64_t kAsciiTwoThreadMinBytes = 1'000'000 / kThresholdDivisor;
// A binary STL file is read in blocks of this many facets, and shared out in whole blocks.
inline constexpr std::size_t kBinaryBlockFacets = 16'384 / kPieceDivisor;
// Points or triangles the threads take at a time when they project the model.
inline constexpr int32_t kProjectionChunk = 65'536 / kPieceDivisor;

}  // namespace faltrix

// Keeps the inputs the tests build as seeds of the fuzz targets: when the environment variable
// FALTRIX_FUZZ_SEEDS names a folder, each input goes to <folder>/<kind>/<hash of its bytes>.
// Without the variable nothing is written.
#pragma once

#include <string>
#include <string_view>

namespace faltrix::test {

// Inputs above this size are skipped: a fuzzer mutates small inputs best.
inline constexpr std::size_t kMaxFuzzSeedBytes = 64 * 1024;

// `kind` names the seed folder: a file extension in lower case ("stl", "off", "cfg", …) or the
// name of an input that is no file ("number").
void keepFuzzSeed(const std::string& kind, std::string_view bytes);

// The file at `path` (if it exists) as a seed of the kind its extension names.
void keepFuzzSeedFile(const std::string& path);

// What writeTextFile calls: `bytes` as a seed of the kind the extension of `path` names.
void keepFuzzSeedOf(const std::string& path, std::string_view bytes);

}  // namespace faltrix::test

/*
 * Writes the inputs that tests build as fuzz seeds. keepFuzzSeedFile and keepFuzzSeedOf reduce a
 * path to its lower-case extension and use it as the kind. All three entry points end in
 * keepFuzzSeed, which checks the environment variable and the size limit, then names the file by a
 * hash of the bytes, so the same bytes written twice land in one file.
 */
#include "support/fuzz_seeds.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace faltrix::test {

namespace {

// Example: "Model.STL" gives "stl"; a path without an extension gives an empty kind, and
// keepFuzzSeed then writes nothing.
std::string kindOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// FNV-1a: equal inputs from different tests land in one file.
std::string hashName(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char name[17];
  // Sixteen zero-padded hex digits, so every seed name has the same length.
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return name;
}

}  // namespace

void keepFuzzSeed(const std::string& kind, std::string_view bytes) {
  const char* folder = std::getenv("FALTRIX_FUZZ_SEEDS");
  // Every check comes before any file system call.
  if (!folder || !*folder || kind.empty() || bytes.size() > kMaxFuzzSeedBytes) return;
  const std::filesystem::path kindFolder = std::filesystem::path(folder) / kind;
  // Errors are dropped and the stream below is never checked, so keeping a seed never throws or
  // fails a test.
  std::error_code ignored;
  std::filesystem::create_directories(kindFolder, ignored);
  std::ofstream(kindFolder / hashName(bytes), std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void keepFuzzSeedFile(const std::string& path) {
  // Checked here so the file is not read when seeds are off; keepFuzzSeed checks the variable
  // again, including that it is not empty.
  if (!std::getenv("FALTRIX_FUZZ_SEEDS")) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  keepFuzzSeed(kindOf(path), bytes);
}

void keepFuzzSeedOf(const std::string& path, std::string_view bytes) {
  keepFuzzSeed(kindOf(path), bytes);
}

}  // namespace faltrix::test

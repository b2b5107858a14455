// The private folder a fuzz target writes its input and output files into: one per process,
// removed when the process ends normally. Output files are capped in size, so that an input that
// makes a writer run on fills no disk (the write then fails and is reported like a full disk).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace faltrix::fuzz {

inline constexpr std::uint64_t kMaxOutputBytes = 256ull * 1024 * 1024;

// "<folder>/<name>" in the process's scratch folder, created on first use.
std::string scratchPath(const std::string& name);

// Writes `size` bytes as the scratch file `name` and returns its path.
std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

}  // namespace faltrix::fuzz

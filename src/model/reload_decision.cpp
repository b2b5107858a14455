/*
 * Decides when the open model's file should be read again after it changed on disk. stampOf takes
 * the file's device, inode, size and nanosecond times from stat; completenessOf reads the first 84
 * bytes and up to the last 4096 bytes with pread to judge whether a binary or ASCII STL is
 * finished. decideReload combines a stamp comparison, that judgement and the caller's count of
 * quiet checks into None, Wait or Reload. needsRefitAfterReload compares the bounding-box
 * diagonals before and after a reload.
 */
#include "model/reload_decision.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>

#include "model/input_file.h"
#include "model/stl_reader.h"

namespace faltrix {

namespace {

// A binary STL has an 80-byte header, a 4-byte little-endian facet count at bytes 80 to 83, and 50
// bytes for each facet.
constexpr int64_t kBinaryHeaderBytes = 84;
constexpr int64_t kBinaryFacetBytes = 50;
// The last line of an ASCII file is looked for in this many bytes at its end.
constexpr std::size_t kTailBytes = 4096;

int64_t nanoseconds(const timespec& time) {
  return int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool isBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether the text after leading blanks begins with `keyword`, in either case.
bool beginsWithKeyword(const unsigned char* begin, const unsigned char* end, const char* keyword) {
  while (begin != end && isBlank(*begin)) ++begin;
  // Only the file's side is lowered, so `keyword` must be lowercase. Only a prefix is tested:
  // "solidity" also matches "solid".
  for (; *keyword; ++keyword, ++begin) {
    if (begin == end || std::tolower(*begin) != *keyword) return false;
  }
  return true;
}

// Whether the last non-blank line of the bytes begins with "endsolid".
bool endsWithEndsolid(const unsigned char* begin, const unsigned char* end) {
  while (end != begin && (isBlank(end[-1]) || end[-1] == 0)) --end;
  // Trailing blanks and zero padding are dropped first, so `line` starts the last non-blank line.
  const unsigned char* line = end;
  while (line != begin && line[-1] != '\n') --line;
  return beginsWithKeyword(line, end, "endsolid");
}

}  // namespace

FileStamp stampOf(const std::string& path) {
  struct stat status {};
  // When stat fails, the default stamp is returned, with exists false.
  if (::stat(path.c_str(), &status) != 0) return {};
  return {true,
          static_cast<uint64_t>(status.st_dev),
          static_cast<uint64_t>(status.st_ino),
          static_cast<int64_t>(status.st_size),
          nanoseconds(status.st_mtim),
          nanoseconds(status.st_ctim)};
}

FileCompleteness completenessOf(const std::string& path) {
  const std::optional<InputFile> input = openRegularFile(path);
  if (!input) return FileCompleteness::Unknown;
  const int descriptor = fileno(input->file.get());
  const int64_t length = input->length;
  if (length == 0) return FileCompleteness::Incomplete;

  std::array<unsigned char, kBinaryHeaderBytes> head{};
  const ssize_t headBytes = ::pread(descriptor, head.data(), head.size(), 0);
  if (headBytes <= 0) return FileCompleteness::Unknown;
  // A full header may mean binary. For example, a count of 2 wants 84 + 2 × 50 = 184 bytes, and a
  // length of exactly 184 is Complete.
  if (headBytes == kBinaryHeaderBytes) {
    const uint32_t count = uint32_t(head[80]) | uint32_t(head[81]) << 8 | uint32_t(head[82]) << 16 |
                           uint32_t(head[83]) << 24;
    const int64_t wanted = kBinaryHeaderBytes + kBinaryFacetBytes * int64_t(count);
    if (count > 0 && wanted == length) return FileCompleteness::Complete;
    // Without "solid", a file shorter than its count says is still being written. A count of 0, or
    // a file longer than the count says, is Unknown. A binary header that does start with "solid"
    // goes on to the ASCII tail test.
    if (!beginsWithKeyword(head.data(), head.data() + headBytes, "solid")) {
      return count > 0 && wanted > length ? FileCompleteness::Incomplete
                                          : FileCompleteness::Unknown;
    }
  } else if (!beginsWithKeyword(head.data(), head.data() + headBytes, "solid")) {
    // Shorter than a binary header: a binary file only begun.
    return FileCompleteness::Incomplete;
  }

  std::array<unsigned char, kTailBytes> tail{};
  // For a length of 10000 the tail starts at byte 5904; a file of 1000 bytes is read whole from
  // byte 0.
  const int64_t tailStart = std::max<int64_t>(0, length - int64_t(tail.size()));
  const ssize_t tailBytes = ::pread(descriptor, tail.data(), tail.size(), tailStart);
  if (tailBytes <= 0) return FileCompleteness::Unknown;
  return endsWithEndsolid(tail.data(), tail.data() + tailBytes) ? FileCompleteness::Complete
                                                                : FileCompleteness::Incomplete;
}

ReloadAction decideReload(const ReloadCheck& check) {
  // An unchanged or vanished file gives None, whatever its completeness.
  if (!check.current.exists || check.current == check.loaded) return ReloadAction::None;
  switch (check.completeness) {
    case FileCompleteness::Complete:
      return ReloadAction::Reload;
    case FileCompleteness::Unknown:
      // quietChecks counts only earlier checks, so 1 means this check and the one before it saw
      // the same stamp.
      return check.quietChecks >= 1 ? ReloadAction::Reload : ReloadAction::Wait;
    case FileCompleteness::Incomplete:
      return check.quietChecks >= kQuietChecksBeforeReadingIncomplete ? ReloadAction::Reload
                                                                      : ReloadAction::Wait;
  }
  return ReloadAction::Wait;
}

bool isReadableNow(const std::string& path) {
  // Unknown counts as readable here; only Incomplete keeps the old model.
  return isStlFile(path) && completenessOf(path) != FileCompleteness::Incomplete;
}

bool needsRefitAfterReload(const std::array<float, 3>& oldMin, const std::array<float, 3>& oldMax,
                           const std::array<float, 3>& newMin, const std::array<float, 3>& newMax) {
  const auto diagonal = [](const std::array<float, 3>& min, const std::array<float, 3>& max) {
    double sum = 0;
    // The squares are summed in double precision.
    for (int i = 0; i < 3; ++i) sum += (double{max[i]} - min[i]) * (double{max[i]} - min[i]);
    return std::sqrt(sum);
  };
  const double before = diagonal(oldMin, oldMax);
  const double after = diagonal(newMin, newMax);
  // With a diagonal of 10 before, 25 after exceeds 10 × 2 and refits, while 15 does not. Two empty
  // boxes with diagonal 0 never refit.
  return after > before * kRefitFactor || before > after * kRefitFactor;
}

}  // namespace faltrix

// Line reader of the ASCII STL reader. Returns only lines that begin with f, s or v (either case)
// and empty lines; inner runs of blanks, tabs and commas become one space, carriage returns
// vanish, and a trailing separator is dropped. "outer loop", "endloop", "endfacet" and "endsolid"
// lines therefore never reach the caller.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace faltrix {

class StlLineReader {
 public:
  static constexpr std::size_t kBlockSize = 8192;

  // Reads from the current position of `file`, which stays owned by the caller.
  explicit StlLineReader(std::FILE* file) : file_(file) {}

  // Writes the next line, zero-terminated, of at most capacity − 1 characters (a longer line comes
  // in pieces) into `destination`. Returns false at end of file; a last line without a line end
  // is lost.
  bool readLine(char* destination, std::size_t capacity);

  // True once readLine has found the end of the file (or a read error, which ends it alike).
  bool atEnd() const { return atEnd_; }

  // Bytes taken from the file so far (64 bits: ASCII files of 10 million facets exceed 2 GB).
  int64_t bytesConsumed() const { return bytesConsumed_; }

  // The current block as read from the file: the bytes after the end of a short file are zeros in
  // the first block and left over from the previous block later.
  const std::array<unsigned char, kBlockSize>& block() const { return block_; }

 private:
  std::FILE* file_;
  std::array<unsigned char, kBlockSize> block_{};
  std::size_t fill_ = 0;
  std::size_t position_ = 0;
  int64_t bytesConsumed_ = 0;
  bool atEnd_ = false;
};

}  // namespace faltrix

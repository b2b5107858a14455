// Line reader of the ASCII STL reader. Returns only lines that begin with f, s or v (either case)
// and empty lines; inner runs of blanks, tabs and commas become one space, carriage returns
// vanish, and a trailing separator is dropped. "outer loop", "endloop", "endfacet" and "endsolid"
// lines therefore never reach the caller. A zero byte ends a line; one where a line begins (after
// blanks at most) ends the text, as no text file holds one: a file of zeros, or a text followed by
// zeros, is not walked line by line to its end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "model/modelstore.h"

namespace faltrix {

// A line as StlLineReader::readNext gives it: a plain facet or vertex line already parsed, any
// other line as readLine writes it.
struct StlLine {
  static constexpr std::size_t kTextCapacity = 1024;
  enum class Kind { Text, Facet, Vertex };
  Kind kind = Kind::Text;
  // Facet: the three numbers after the word that follows "facet"; Vertex: the corner.
  Point3f numbers{};
  char text[kTextCapacity];  // Text only
};

class StlLineReader {
 public:
  static constexpr std::size_t kBlockSize = 65536;

  // Why reading has ended.
  enum class Stop {
    None,      // it has not
    FileEnd,   // the end of the file, or a read error
    ZeroByte,  // a zero byte where a line begins
    Limit,     // the position given to endAt
  };

  // Reads from the current position of `file`, which stays owned by the caller.
  explicit StlLineReader(std::FILE* file) : file_(file) {}
  // Reads the open file `descriptor` from byte `offset` on, leaving its file position alone, so
  // that several readers can read one file on several threads.
  StlLineReader(int descriptor, int64_t offset)
      : descriptor_(descriptor), readEnd_(offset), bytesConsumed_(offset) {}

  // Reading ends at byte `position` of the file (counted as bytesConsumed counts) as if the file
  // ended there, until endAt is called again before reading has ended.
  void endAt(int64_t position) { limit_ = position; }

  // Writes the next line, zero-terminated, of at most capacity − 1 characters (a longer line comes
  // in pieces) into `destination`. Returns false once reading has ended (stop()); a last line
  // without a line end is lost.
  bool readLine(char* destination, std::size_t capacity);

  // The next line as readLine(line.text, StlLine::kTextCapacity) would give it, but a plain line
  // of the current block comes parsed: blanks or tabs, "facet" and "normal" or "vertex" (either
  // case), three numbers of the form parsePlainDecimal converts, each after at least one blank,
  // tab or comma, then only blanks, tabs, commas or carriage returns up to the line feed. Its
  // numbers are those the caller's strtod would give for the words of readLine's text.
  bool readNext(StlLine& line);

  Stop stop() const { return stop_; }
  bool atEnd() const { return stop_ != Stop::None; }

  // Bytes taken from the file so far, counted from its start for a reader given an offset (64
  // bits: ASCII files of 10 million facets exceed 2 GB).
  int64_t bytesConsumed() const { return bytesConsumed_; }
  // Where the first character of the last line that readLine returned lies in the file (same
  // count); that of the last empty line is not kept.
  int64_t lineStart() const { return lineStart_; }

  // The kBlockSize bytes of the current block as read from the file: the bytes after the end of a
  // short file are zeros in the first block and left over from the previous block later.
  const unsigned char* block() const { return block_.data(); }

 private:
  std::size_t fillBlock();
  // Consumes the plain line at the current position, or returns false and consumes nothing.
  bool readPlainLine(StlLine& line);
  // Consumes lines that readLine would skip (their first character that is no blank or tab is
  // not f, s or v) and end in the current block.
  void skipOtherLines();

  std::FILE* file_ = nullptr;
  int descriptor_ = -1;
  int64_t readEnd_ = 0;  // where the bytes read so far end, counted as bytesConsumed counts
  int64_t limit_ = INT64_MAX;
  // A zero after the bytes read ends every scan of readNext; eight more bytes let it read digits
  // eight at a time.
  static constexpr std::size_t kPadding = 9;
  std::array<unsigned char, kBlockSize + kPadding> block_{};
  std::size_t fill_ = 0;
  std::size_t position_ = 0;
  int64_t bytesConsumed_ = 0;
  int64_t lineStart_ = 0;
  Stop stop_ = Stop::None;
};

}  // namespace faltrix

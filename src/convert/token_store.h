// The kept tokens of a scene file: pass 1 appends them, pass 2 walks them by index.
// The tokens are stored one after the other, each ending where the next starts. The text and the
// offsets start with room for about the file's size and grow on demand; only what is written
// costs resident memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "model/fixed_array.h"

namespace faltrix {

class TokenStore {
 public:
  // Empties the store and reserves room for the tokens of a file of `fileSize` bytes; false when
  // it cannot.
  bool reserve(std::uint64_t fileSize);

  // Appends one token; false (nothing stored) when memory cannot be had.
  bool append(std::string_view token) {
    const std::size_t end = used_ + token.size();
    if ((end > text_.capacity() || count_ >= offsets_.capacity()) && !grow(end)) return false;
    // Offsets keep their low 32 bits; the token indices where the high part steps are listed.
    if ((used_ >> 32) != highParts_.size()) highParts_.push_back(count_);
    std::memcpy(text_.data() + used_, token.data(), token.size());
    offsets_[count_++] = static_cast<std::uint32_t>(used_);
    used_ = end;
    return true;
  }

  // Notes that the token appended last stood on `line`. Pass 1 notes it for the opening braces
  // only: a brace gives the place of its node, and one entry a node costs little.
  void markLine(std::uint64_t line) { lines_.push_back({count_ - 1, line}); }
  // The line of the first marked token at or after token i; 0 when none is marked.
  std::uint64_t lineFrom(std::size_t i) const;

  // Drops the tokens from index `count` on (the tokens of a node that failed its syntax).
  void truncate(std::size_t count);

  std::size_t count() const { return count_; }
  // Token i (i < count()).
  std::string_view operator[](std::size_t i) const {
    const char* start = text_.data() + offset(i);
    const char* end = text_.data() + (i + 1 < count_ ? offset(i + 1) : used_);
    return std::string_view(start, static_cast<std::size_t>(end - start));
  }
  // Token i, or "" when i is beyond the store: the walkers read ahead without checks.
  std::string_view at(std::size_t i) const { return i < count_ ? (*this)[i] : std::string_view{}; }

 private:
  bool grow(std::size_t textEnd);
  std::uint64_t offset(std::size_t i) const {
    std::uint64_t high = 0;
    while (high < highParts_.size() && highParts_[high] <= i) ++high;
    return (high << 32) | offsets_[i];
  }

  FixedArray<char> text_;
  FixedArray<std::uint32_t> offsets_;
  std::vector<std::size_t> highParts_;  // entry k: the first token stored at or beyond (k+1)·2^32
  std::size_t count_ = 0;
  std::size_t used_ = 0;
  struct MarkedLine {
    std::size_t token;
    std::uint64_t line;
  };
  std::vector<MarkedLine> lines_;  // ascending in token
};

}  // namespace faltrix

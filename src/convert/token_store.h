// The kept tokens of a scene file: pass 1 appends them, pass 2 walks them by index.
// The text is reserved for twice the file size plus 8 bytes: every token is stored with a zero
// byte, and adjacent one-character tokens ("{}") would need more than the file size. Reserved
// capacity that is never written costs no resident memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/fixed_array.h"

namespace faltrix {

class TokenStore {
 public:
  // Reserves the text and offsets for a file of `fileSize` bytes; false when it cannot.
  bool reserve(std::uint64_t fileSize);

  // Appends one token; false (nothing stored) when the reserve is exhausted, which a token
  // taken from the file cannot do.
  bool append(std::string_view token);

  // Drops the tokens from index `count` on (the tokens of a node that failed its syntax).
  void truncate(std::size_t count);

  std::size_t count() const { return count_; }
  // Token i (i < count()), zero-terminated in the store.
  std::string_view operator[](std::size_t i) const;
  // Token i, or "" when i is beyond the store: the walkers read ahead without checks.
  std::string_view at(std::size_t i) const { return i < count_ ? (*this)[i] : std::string_view{}; }

 private:
  FixedArray<char> text_;
  FixedArray<std::uint64_t> offsets_;
  std::size_t count_ = 0;
  std::size_t used_ = 0;
};

}  // namespace faltrix

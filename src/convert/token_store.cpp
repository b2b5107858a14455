#include "convert/token_store.h"

#include <cstring>

namespace faltrix {

bool TokenStore::reserve(std::uint64_t fileSize) {
  const std::uint64_t bytes = 2 * (fileSize / 8 * 8) + 16;
  text_ = FixedArray<char>(bytes);
  // Every stored token takes at least two bytes.
  offsets_ = FixedArray<std::uint64_t>(bytes / 2 + 1);
  count_ = used_ = 0;
  return static_cast<bool>(text_) && static_cast<bool>(offsets_);
}

bool TokenStore::append(std::string_view token) {
  if (token.size() + 1 > text_.capacity() - used_ || count_ >= offsets_.capacity()) return false;
  std::memcpy(text_.data() + used_, token.data(), token.size());
  text_[used_ + token.size()] = '\0';
  offsets_[count_++] = used_;
  used_ += token.size() + 1;
  return true;
}

void TokenStore::truncate(std::size_t count) {
  if (count >= count_) return;
  used_ = offsets_[count];
  count_ = count;
}

std::string_view TokenStore::operator[](std::size_t i) const {
  const std::uint64_t start = offsets_[i];
  const std::uint64_t end = i + 1 < count_ ? offsets_[i + 1] - 1 : used_ - 1;
  return std::string_view(text_.data() + start, end - start);
}

}  // namespace faltrix

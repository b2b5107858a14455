/*
 * Storage of the token store: room starts at about the file size and then grows without limit, and
 * dropping tokens from the end also drops the high-part steps and marked lines of those tokens, so
 * offset() and lineFrom() see only kept tokens.
 */
#include "convert/token_store.h"

#include <algorithm>
#include <limits>

namespace faltrix {

bool TokenStore::reserve(std::uint64_t fileSize) {
  text_ = FixedArray<char>();
  offsets_ = FixedArray<std::uint32_t>();
  highParts_.clear();
  lines_.clear();
  count_ = used_ = 0;
  // Most scene files hold at least four bytes per kept token.
  const std::size_t bytes = static_cast<std::size_t>(fileSize) + 16;
  return text_.ensure(bytes, bytes) && offsets_.ensure(bytes / 4 + 16, bytes / 4 + 16);
}

bool TokenStore::grow(std::size_t textEnd) {
  constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();
  return text_.ensure(textEnd, kUnlimited) && offsets_.ensure(count_ + 1, kUnlimited);
}

void TokenStore::truncate(std::size_t count) {
  if (count >= count_) return;
  used_ = offset(count);
  count_ = count;
  while (!highParts_.empty() && highParts_.back() >= count_) highParts_.pop_back();
  while (!lines_.empty() && lines_.back().token >= count_) lines_.pop_back();
}

std::uint64_t TokenStore::lineFrom(std::size_t i) const {
  const auto marked =
      std::lower_bound(lines_.begin(), lines_.end(), i,
                       [](const MarkedLine& m, std::size_t t) { return m.token < t; });
  return marked == lines_.end() ? 0 : marked->line;
}

}  // namespace faltrix

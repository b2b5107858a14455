// Numbers in tokens, read independently of the process locale. A token is the text of a
// string_view followed by a zero byte, as the token reader leaves it: the common forms are read
// within the view, the rare ones by the C library up to that zero byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace faltrix {

// The common integer quickly: an optional '-' and 1 to 18 digits (too few to overflow) at the
// start of `text`, followed by a non-digit or the end. Returns the characters read, or 0 when
// `text` does not start so; the caller then takes the general way.
inline std::size_t readShortInteger(std::string_view text, std::int64_t& value) {
  constexpr std::size_t kMaxDigits = 18;
  const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t at = sign;
  std::int64_t magnitude = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    if (at - sign == kMaxDigits) return 0;
    magnitude = magnitude * 10 + (text[at] - '0');
    ++at;
  }
  if (at == sign) return 0;
  value = sign ? -magnitude : magnitude;
  return at;
}

// Decimal floating-point value of the token's leading part; 0 when it starts with no number.
double leadingDouble(std::string_view token);

// Decimal integer of the token's leading sign and digits; 0 when there is none. Saturates at the
// 64-bit range.
std::int64_t leadingInteger(std::string_view token);

// The token is a complete decimal number (nothing after it).
bool parseDouble(std::string_view token, double& value);
bool parseInteger(std::string_view token, std::int64_t& value);

}  // namespace faltrix

/*
 * Turns scene tokens into numbers and skips nodes in pass 1. readDecimal and readInteger accept a
 * token only when all of it is a number, and numberOf and integerOf reuse them, giving 0 for a
 * token they refuse.
 */
#include "convert/scene_syntax.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace faltrix {

bool readDecimal(std::string_view token, double& value) {
  // std::from_chars takes no leading '+', so it is dropped here; "+-1" then reads as −1.
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty()) return false;
  const char c = token.front();
  // from_chars also takes "inf" and "nan", which are no decimal numbers.
  if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The whole token must be used: "1.5x" stops early and is refused.
  return error == std::errc() && end == token.data() + token.size() && std::isfinite(value);
}

bool readInteger(std::string_view token, std::int32_t& value) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty()) return false;
  // Up to ten digits after an optional '-' are read here; from_chars takes longer ones (leading
  // zeros) and says no to the rest.
  constexpr std::size_t kMaxDigits = 10;
  const bool negative = token.front() == '-';
  const std::string_view digits = token.substr(negative ? 1 : 0);
  // Ten digits fit an int64 without overflow (at most 9 999 999 999), so the range check is exact:
  // "2147483648" is refused, "-2147483648" is accepted as INT32_MIN.
  if (!digits.empty() && digits.size() <= kMaxDigits) {
    std::int64_t magnitude = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      magnitude = magnitude * 10 + (c - '0');
    }
    const std::int64_t wide = negative ? -magnitude : magnitude;
    if (wide < INT32_MIN || wide > INT32_MAX) return false;
    value = static_cast<std::int32_t>(wide);
    return true;
  }
  // Reached for a lone "-" (no digits) or more than ten digits, such as "000000000012", which
  // from_chars reads as 12.
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc() && end == token.data() + token.size();
}

double numberOf(std::string_view token) {
  double v = 0;
  return readDecimal(token, v) ? v : 0;
}

std::int32_t integerOf(std::string_view token) {
  std::int32_t v = 0;
  return readInteger(token, v) ? v : 0;
}

bool skipBracedNode(TokenInput& in) {
  std::string_view token;
  // Everything before the first "{" is passed over; that "{" sets the count to 1.
  do {
    token = in.next();
    if (token.empty()) return false;
  } while (token != "{");
  long open = 1;
  // Ends right after the matching "}", so the next token read follows the node.
  while (open > 0) {
    token = in.next();
    if (token.empty()) return false;
    if (token == "{") ++open;
    if (token == "}") --open;
  }
  return true;
}

}  // namespace faltrix

#include "convert/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "geom/c_locale.h"

namespace faltrix {

namespace {

// A token that is one plain decimal number, read by std::from_chars: correctly rounded like
// strtod, and much faster. False for anything else (a sign '+', hexadecimal, "inf", trailing
// characters, a value beyond the double range), which strtod then reads with its own rules.
bool plainDecimal(std::string_view token, double& value) {
  const char* end = token.data() + token.size();
  const auto [stop, error] = std::from_chars(token.data(), end, value);
  return error == std::errc() && stop == end && std::isfinite(value);
}

}  // namespace

double leadingDouble(std::string_view token) {
  double value = 0;
  if (plainDecimal(token, value)) return value;
  char* stop = nullptr;
  return strtodC(token.data(), &stop);
}

std::int64_t leadingInteger(std::string_view token) {
  // from_chars reads the leading digits as strtoll does; a sign '+', a leading blank and values
  // beyond 64 bits are left to strtoll and its rules.
  std::int64_t value = 0;
  if (readShortInteger(token, value) > 0) return value;
  if (std::from_chars(token.data(), token.data() + token.size(), value).ec == std::errc())
    return value;
  char* end = nullptr;
  return std::strtoll(token.data(), &end, 10);
}

bool parseDouble(std::string_view token, double& value) {
  if (plainDecimal(token, value)) return true;
  char* stop = nullptr;
  value = strtodC(token.data(), &stop);
  return stop != token.data() && *stop == '\0';
}

bool parseInteger(std::string_view token, std::int64_t& value) {
  // A token of digits alone, with or without '-', is read by from_chars; the rest by strtoll.
  if (!token.empty() && readShortInteger(token, value) == token.size()) return true;
  const char* end = token.data() + token.size();
  const auto [stop, error] = std::from_chars(token.data(), end, value);
  if (error == std::errc() && stop == end) return true;
  char* last = nullptr;
  errno = 0;
  value = std::strtoll(token.data(), &last, 10);
  return last != token.data() && *last == '\0' && errno == 0;
}

}  // namespace faltrix

#include "convert/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geom/c_locale.h"

namespace faltrix {

namespace {

// A token that is one plain decimal number, read by std::from_chars: correctly rounded like
// strtod, and much faster. False for anything else (a sign '+', hexadecimal, "inf", trailing
// characters, a value beyond the double range), which strtod then reads with its own rules.
bool plainDecimal(const char* token, const char*& end, double& value) {
  end = token + std::strlen(token);
  const auto [stop, error] = std::from_chars(token, end, value);
  return error == std::errc() && stop == end && std::isfinite(value);
}

}  // namespace

double leadingDouble(const char* token) {
  const char* end = nullptr;
  double value = 0;
  if (plainDecimal(token, end, value)) return value;
  char* stop = nullptr;
  return strtodC(token, &stop);
}

std::int64_t leadingInteger(const char* token) {
  // from_chars reads the leading digits as strtoll does; a sign '+', a leading blank and values
  // beyond 64 bits are left to strtoll and its rules.
  std::int64_t value = 0;
  if (std::from_chars(token, token + std::strlen(token), value).ec == std::errc()) return value;
  char* end = nullptr;
  return std::strtoll(token, &end, 10);
}

bool parseDouble(const char* token, double& value) {
  const char* end = nullptr;
  if (plainDecimal(token, end, value)) return true;
  char* stop = nullptr;
  value = strtodC(token, &stop);
  return stop != token && *stop == '\0';
}

bool parseInteger(const char* token, std::int64_t& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(token, &end, 10);
  return end != token && *end == '\0' && errno == 0;
}

}  // namespace faltrix

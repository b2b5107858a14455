// The number forms nearly every ASCII STL file writes, converted without a general parser: an
// optional "-", digits with an optional decimal point, an optional exponent "e" or "E" with an
// optional sign. The float is the double nearest the decimal, rounded to float: exactly what
// strtod followed by a cast gives, because the conversion below is taken only where one rounded
// double operation yields the nearest double (mantissa ≤ 2^53 and a power of ten ≤ 10^22, both
// exact in double). Anything else is left to the caller's general parser.
#pragma once

#include <cstdint>

namespace faltrix {

namespace plain_decimal_detail {

inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool isDigit(char c) {
  return static_cast<unsigned char>(c - '0') < 10;
}

}  // namespace plain_decimal_detail

// Converts the number that starts at `text` and ends before `end` or at the first character that
// cannot continue it; returns the position after it, or nullptr when the form is not one of the
// above or falls outside the exact range (more than 19 digits, a mantissa above 2^53, a decimal
// exponent beyond ±22).
inline const char* parsePlainDecimal(const char* text, const char* end, float& value) {
  using plain_decimal_detail::isDigit;
  const char* p = text;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  uint64_t mantissa = 0;
  const char* digits = p;
  while (p < end && isDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
  int digitCount = static_cast<int>(p - digits);
  int exponent = 0;
  if (p < end && *p == '.') {
    const char* fraction = ++p;
    while (p < end && isDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
    exponent = -static_cast<int>(p - fraction);
    digitCount -= exponent;
  }
  // 19 digits always fit in 64 bits.
  if (digitCount == 0 || digitCount > 19) return nullptr;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negativeExponent = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    const char* exponentDigits = p;
    int written = 0;
    while (p < end && isDigit(*p) && p - exponentDigits < 4) written = written * 10 + (*p++ - '0');
    if (p == exponentDigits || (p < end && isDigit(*p))) return nullptr;
    exponent += negativeExponent ? -written : written;
  }
  if (mantissa > (uint64_t(1) << 53) || exponent < -22 || exponent > 22) return nullptr;
  double result = static_cast<double>(mantissa);
  result = exponent < 0 ? result / plain_decimal_detail::kExactPowersOfTen[-exponent]
                        : result * plain_decimal_detail::kExactPowersOfTen[exponent];
  value = static_cast<float>(negative ? -result : result);
  return p;
}

}  // namespace faltrix

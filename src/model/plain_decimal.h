// The number forms nearly every ASCII STL file writes, converted without a general parser: an
// optional "-", at most 19 digits with an optional decimal point, an optional exponent "e" or "E"
// with an optional sign. The float is the double nearest the decimal, rounded to float: exactly
// what strtod followed by a cast gives.
//
// The decimal m·10^e is taken as the product q of the doubles nearest m and 10^e. Three roundings
// of at most 2^-53 relative put q within 3.5 units in the last place (ulp) of the nearest double d
// of m·10^e. Rounding a double to float changes only at the midpoints between two floats, which
// for normal floats are the doubles whose 29 bits below the float's 23 are exactly 1 followed by
// zeros. So when no such midpoint lies within 16 ulp of q and q is a normal float, q and d round
// to the same float. Otherwise, with m ≤ 2^53 and |e| ≤ 22, where m and 10^e are exact doubles,
// one multiplication or division gives d itself; anything else is left to the caller's general
// parser.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace faltrix {

namespace plain_decimal_detail {

inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int kLowestPower = -64;
inline constexpr int kHighestPower = 38;
// 10^e for e = kLowestPower … kHighestPower, each the nearest double.
inline constexpr double kPowersOfTen[] = {
    1e-64, 1e-63, 1e-62, 1e-61, 1e-60, 1e-59, 1e-58, 1e-57, 1e-56, 1e-55, 1e-54, 1e-53, 1e-52,
    1e-51, 1e-50, 1e-49, 1e-48, 1e-47, 1e-46, 1e-45, 1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39,
    1e-38, 1e-37, 1e-36, 1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26,
    1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13,
    1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,
    1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
    1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,
    1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38};

// m·10^e as described above; false when the caller's general parser must decide.
inline bool decimalAsFloat(uint64_t mantissa, int exponent, float& value) {
  if (mantissa == 0) {
    value = 0.0f;
    return true;
  }
  if (exponent < kLowestPower || exponent > kHighestPower) return false;
  const double product = static_cast<double>(mantissa) * kPowersOfTen[exponent - kLowestPower];
  constexpr uint64_t kDropped = (uint64_t(1) << 29) - 1;
  constexpr uint64_t kMidpoint = uint64_t(1) << 28;
  constexpr uint64_t kMargin = 16;
  const uint64_t dropped = std::bit_cast<uint64_t>(product) & kDropped;
  // Normal floats, with room for the distance between q and d.
  if (dropped - (kMidpoint - kMargin) > 2 * kMargin && product > 0x1p-125 && product < 0x1p127) {
    value = static_cast<float>(product);
    return true;
  }
  if (mantissa > (uint64_t(1) << 53) || exponent < -22 || exponent > 22) return false;
  const double exact = exponent < 0 ? static_cast<double>(mantissa) / kExactPowersOfTen[-exponent]
                                    : static_cast<double>(mantissa) * kExactPowersOfTen[exponent];
  value = static_cast<float>(exact);
  return true;
}

inline bool isDigit(char c) {
  return static_cast<unsigned char>(c - '0') < 10;
}

// Digits eight at a time, for the long fractions most programs write, and shorter runs in one go.
static_assert(std::endian::native == std::endian::little);
inline uint64_t eightDigitsValue(uint64_t bytes) {
  bytes -= 0x3030303030303030;
  bytes = bytes * 10 + (bytes >> 8);
  return (((bytes & 0x000000FF000000FF) * (100 + (1000000ull << 32))) +
          (((bytes >> 16) & 0x000000FF000000FF) * (1 + (10000ull << 32)))) >>
         32;
}

inline constexpr uint64_t kSmallPowersOfTen[] = {1,     10,     100,     1000,
                                                 10000, 100000, 1000000, 10000000};

// Appends the digits at `p` to `mantissa`; returns the position after them. Too many digits
// wrap around, which the caller's digit count catches.
inline const char* readDigits(const char* p, uint64_t& mantissa) {
  for (;;) {
    uint64_t bytes;
    std::memcpy(&bytes, p, 8);
    // The top bit of each byte that is no digit (below '0', or above '9' once 0x46 is added). No
    // borrow or carry reaches the lowest such byte, as only digits lie below it.
    const uint64_t nonDigits =
        ((bytes + 0x4646464646464646) | (bytes - 0x3030303030303030)) & 0x8080808080808080;
    if (nonDigits == 0) {
      mantissa = mantissa * 100000000 + eightDigitsValue(bytes);
      p += 8;
      continue;
    }
    const int count = std::countr_zero(nonDigits) / 8;
    if (count == 0) return p;
    // The digits moved to the top, the bytes below them made '0'.
    const int shift = 8 * (8 - count);
    const uint64_t padded = (bytes << shift) | (0x3030303030303030 >> (64 - shift));
    mantissa = mantissa * kSmallPowersOfTen[count] + eightDigitsValue(padded);
    return p + count;
  }
}

}  // namespace plain_decimal_detail

// Converts the number at `text`, which ends at the first character that cannot continue it (a
// terminating zero at the latest); returns the position after it, or nullptr when the form is not
// one of the above or the value is left to the general parser (more than 19 digits, an exponent
// of more than 4 digits, a value outside the normal floats, a rare value next to a midpoint).
// Reads up to 8 bytes beyond the character that ends the number.
inline const char* parsePlainDecimal(const char* text, float& value) {
  using plain_decimal_detail::isDigit;
  using plain_decimal_detail::readDigits;
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  uint64_t mantissa = 0;
  const char* digits = p;
  p = readDigits(p, mantissa);
  int digitCount = static_cast<int>(p - digits);
  int exponent = 0;
  if (*p == '.') {
    const char* fraction = ++p;
    p = readDigits(p, mantissa);
    exponent = -static_cast<int>(p - fraction);
    digitCount -= exponent;
  }
  // 19 digits always fit in 64 bits.
  if (digitCount == 0 || digitCount > 19) return nullptr;
  if (*p == 'e' || *p == 'E') {
    ++p;
    const bool negativeExponent = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* exponentDigits = p;
    int written = 0;
    while (isDigit(*p) && p - exponentDigits < 4) written = written * 10 + (*p++ - '0');
    if (p == exponentDigits || isDigit(*p)) return nullptr;
    exponent += negativeExponent ? -written : written;
  }
  float magnitude;
  if (!plain_decimal_detail::decimalAsFloat(mantissa, exponent, magnitude)) return nullptr;
  value = negative ? -magnitude : magnitude;
  return p;
}

}  // namespace faltrix

/*
 * Compares the fast number readers of `number_text.h` with the standard conversions they must
 * match exactly. `leadingDouble` and `parseDouble` are held to `strtodC` bit for bit.
 * `leadingInteger` and `parseInteger` are held to base-10 `strtoll`, including how overflow is
 * reported through `errno`. The tokens are fixed edge cases plus 20000 generated rounds, and the
 * fixed seeds make every run see the same list.
 */
#include "convert/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "geom/c_locale.h"

namespace faltrix::test {
namespace {

// The reading the fast path replaced: strtod alone.
double referenceLeadingDouble(const char* token) {
  char* end = nullptr;
  return strtodC(token, &end);
}

// A token parses only when something was read and nothing is left. `"12abc"` fails because reading
// stops at `a`, and `""` fails because the end pointer never moves.
bool referenceParseDouble(const char* token, double& value) {
  char* end = nullptr;
  value = strtodC(token, &end);
  return end != token && *end == '\0';
}

// Numbers as files write them: every printf form at several precisions, random digit strings,
// and the tokens where the two readers' rules differ.
std::vector<std::string> generatedTokens() {
  // These tokens sit where number rules disagree: hexadecimal, infinities and NaN, overflow and
  // underflow, the smallest subnormal, and exponents with no digits, where reading stops before
  // the `e`.
  std::vector<std::string> tokens = {"0",      "-0",     "+1.5",     ".5",
                                     "5.",     "-.5e-3", "1e",       "1e+",
                                     "1.2.3",  "0x1p3",  "0X10",     "inf",
                                     "-INF",   "nan",    "infinity", "1e400",
                                     "-1e400", "1e-400", "4.9e-324", "2.2250738585072011e-308",
                                     "abc",    "",       "12abc",    "1,5",
                                     "- 1",    "1e5x",   "00012"};
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-40, 40);
  std::uniform_int_distribution<int> digit(0, 9);
  const char* formats[] = {"%.17g", "%.9g", "%g", "%.6f", "%.3e", "%.15e", "%.1f", "%.0f"};
  char text[64];
  for (int i = 0; i < 20000; ++i) {
    // Magnitudes run from about 1e-40 to 1e40, so every format sees tiny, ordinary and large
    // values.
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    std::snprintf(text, sizeof text, formats[i % 8], value);
    tokens.emplace_back(text);
    // Nine significant digits print a single float so that it reads back to the same float, the
    // form a writer of single floats produces.
    const float single = static_cast<float>(value);
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(single));
    tokens.emplace_back(text);
    // Digit strings of 1 to 25 digits, with every third negative. For example, round 0 builds
    // `"-"` plus one digit, inserts the point at position 2 to give something like `"-7."`, then
    // appends an exponent. Every fifth round adds an exponent that is a multiple of 8 between -320
    // and 320, which reaches overflow and subnormals.
    std::string digits = i % 3 == 0 ? "-" : "";
    for (int k = 0, n = 1 + i % 25; k < n; ++k) digits += static_cast<char>('0' + digit(random));
    if (i % 2 == 0) digits.insert(digits.size() / 2 + 1, ".");
    if (i % 5 == 0) digits += "e" + std::to_string(exponent(random) * 8);
    tokens.push_back(digits);
  }
  return tokens;
}

TEST(NumberText, FastReadingGivesTheValuesOfStrtod) {
  for (const std::string& token : generatedTokens()) {
    SCOPED_TRACE(token);
    const double fast = leadingDouble(token.c_str());
    const double reference = referenceLeadingDouble(token.c_str());
    // Bit for bit, so that the single floats written are the same; NaN equals NaN.
    EXPECT_TRUE(std::bit_cast<std::uint64_t>(fast) == std::bit_cast<std::uint64_t>(reference) ||
                (fast != fast && reference != reference));
    // Both values start at zero, so even a failed parse must leave the same bits. Comparing bits
    // also tells -0 from 0.
    double fastValue = 0, referenceValue = 0;
    EXPECT_EQ(parseDouble(token.c_str(), fastValue),
              referenceParseDouble(token.c_str(), referenceValue));
    EXPECT_TRUE(std::bit_cast<std::uint64_t>(fastValue) ==
                    std::bit_cast<std::uint64_t>(referenceValue) ||
                (fastValue != fastValue && referenceValue != referenceValue));
  }
}

// The integer tokens include a leading space, a lone sign, slash-separated corners as OBJ writes
// them, and values just past the 64-bit range, where `strtoll` clamps and sets `ERANGE`.
TEST(NumberText, FastIntegersAreThoseOfStrtoll) {
  std::vector<std::string> tokens = {"+5",
                                     " 7",
                                     "-",
                                     "",
                                     "12abc",
                                     "1/2/3",
                                     " 3/4",
                                     "-0",
                                     "0x10",
                                     "00",
                                     "99999999999999999999",
                                     "-99999999999999999999",
                                     "9223372036854775807"};
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Shifting a random 64-bit value right by 0 to 63 places spreads the magnitudes from the full
    // range down to 0 or -1.
    const auto value = static_cast<std::int64_t>(random()) >> (i % 64);
    // Every third token gets a `"/1/1"` tail. The leading reading then stops at the slash while
    // the full parse must fail.
    tokens.push_back(std::to_string(value) + (i % 3 == 0 ? "/1/1" : ""));
  }
  for (const std::string& token : tokens) {
    char* end = nullptr;
    errno = 0;
    const std::int64_t reference = std::strtoll(token.c_str(), &end, 10);
    // A token is complete only when `strtoll` consumed all of it and reported no range error. So
    // `"99999999999999999999"` must fail `parseInteger`, while `leadingInteger` must still give
    // the clamped value.
    const bool referenceComplete = end != token.c_str() && *end == '\0' && errno == 0;
    EXPECT_EQ(leadingInteger(token), reference) << token;
    std::int64_t value = 0;
    EXPECT_EQ(parseInteger(token, value), referenceComplete) << token;
    if (referenceComplete) {
      EXPECT_EQ(value, reference) << token;
    }
  }
}

}  // namespace
}  // namespace faltrix::test

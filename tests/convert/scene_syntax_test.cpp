/*
 * Checks that readInteger accepts and refuses the same tokens as a plain from_chars reading, and
 * yields the same int32 value whenever both accept. The tokens are a fixed list of edge cases plus
 * 20000 random decimal integers, some with a leading '+'.
 */
#include "convert/scene_syntax.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace faltrix::test {
namespace {

// The reading the fast path replaced: from_chars over the whole token after a '+'.
bool referenceReadInteger(std::string_view token, std::int32_t& value) {
  // Only one '+' is stripped, and from_chars then takes a '-', so "+-5" reads as -5 while "--5",
  // "+" and " 1" are refused.
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty()) return false;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // Requiring end to reach the token end refuses trailing text, so "12a" and "1.5" fail although
  // from_chars reads a leading number from them.
  return error == std::errc() && end == token.data() + token.size();
}

TEST(SceneSyntax, FastIntegersAreThoseOfFromChars) {
  std::vector<std::string> tokens = {"",
                                     "+",
                                     "-",
                                     "+-5",
                                     "--5",
                                     "-0",
                                     "007",
                                     "12a",
                                     "1.5",
                                     "2147483647",
                                     "2147483648",
                                     "-2147483648",
                                     "-2147483649",
                                     "999999999999999999",
                                     "1000000000000000000",
                                     "00000000000000000000000000042",
                                     " 1"};
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    // Shifting by i % 64 spreads the magnitudes from full 64-bit values, which overflow int32,
    // down to 0 or -1, so fitting and overflowing tokens of every length occur; the fixed seed
    // makes the list repeatable.
    const auto value = static_cast<std::int64_t>(random()) >> (i % 64);
    std::string token = i % 7 == 0 ? "+" : "";
    tokens.push_back(token += std::to_string(value));
  }
  for (const std::string& token : tokens) {
    std::int32_t fast = 0, reference = 0;
    const bool read = readInteger(token, fast);
    EXPECT_EQ(read, referenceReadInteger(token, reference)) << token;
    // Values are compared only after a successful read, since the value left after a refused token
    // is not part of the contract checked here.
    if (read) {
      EXPECT_EQ(fast, reference) << token;
    }
  }
}

}  // namespace
}  // namespace faltrix::test

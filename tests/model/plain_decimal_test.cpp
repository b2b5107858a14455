#include "model/plain_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace faltrix {
namespace {

// What the general path gives: the nearest double, cast to float.
float strtodFloat(const std::string& text) {
  return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

// parsePlainDecimal on `text`, followed by the zero and the eight bytes it may read.
const char* parse(const std::string& text, float& value, std::string& padded) {
  padded = text + std::string(9, '\0');
  const char* stop = parsePlainDecimal(padded.data(), value);
  return stop ? text.data() + (stop - padded.data()) : nullptr;
}

// Empty when parsePlainDecimal declines `text` or agrees with strtod bit for bit over all of it.
std::string disagreement(const std::string& text) {
  float value = 0.0f;
  std::string padded;
  const char* stop = parse(text, value, padded);
  if (!stop) return "";
  if (stop != text.data() + text.size()) return text + ": stopped early";
  if (std::bit_cast<uint32_t>(value) != std::bit_cast<uint32_t>(strtodFloat(text))) {
    return text + ": different bits";
  }
  return "";
}

TEST(PlainDecimal, TakesThePlainFormsAndLeavesTheRest) {
  struct Case {
    const char* text;
    bool taken;
  };
  const Case cases[] = {
      {"0", true},
      {"-0", true},
      {"-0.000", true},
      {"129.999359", true},
      {"1.", true},
      {".5", true},
      {"-.5e-3", true},
      {"1E+22", true},
      {"1e-22", true},
      {"9007199254740992", true},
      {"16777217", true},
      {"9007199254740993", true},
      {"3.67394019e-15", true},
      {"1e23", true},
      {"-1.5e-37", true},
      {"0e-400", true},
      {"0.1000000000000000055511151231257827", false},  // more than 19 digits
      {"1e-40", false},                                 // no normal float
      {"3.5e38", false},                                // beyond the floats
      {"1e00001", false},
      {"+1", false},
      {"-", false},
      {".", false},
      {"e5", false},
      {"1e", false},
      {"1e+", false},
      {"nan", false},
      {"inf", false},
      {"x1", false},
  };
  for (const Case& c : cases) {
    float value = 0.0f;
    std::string padded;
    EXPECT_EQ(parse(c.text, value, padded) != nullptr, c.taken) << c.text;
    EXPECT_EQ(disagreement(c.text), "");
  }
  float value = 0.0f;
  std::string padded;
  parse("-0.0", value, padded);
  EXPECT_TRUE(std::signbit(value));
  // The number ends at the first character that cannot continue it, also within eight digits.
  const std::string text = "12.5e1x";
  EXPECT_EQ(parse(text, value, padded), text.data() + 6);
  EXPECT_EQ(value, 125.0f);
  const std::string digits = "1234567 1.234567890123";
  EXPECT_EQ(parse(digits, value, padded), digits.data() + 7);
  EXPECT_EQ(value, 1234567.0f);
}

// Decimals of every length and scale agree with strtod: random digits, floats and the midpoints
// between floats printed with 6 to 17 digits, and decimals within a few double ulp of a midpoint,
// where rounding first to double and then to float is hardest to get right.
TEST(PlainDecimal, AgreesWithStrtodBitForBit) {
  std::mt19937_64 random(20261213);
  char text[64];
  int taken = 0;
  for (int i = 0; i < 500'000; ++i) {
    const int kind = i % 5;
    if (kind == 0) {
      const int digits = 1 + static_cast<int>(random() % 19);
      std::string s = random() % 2 ? "-" : "";
      const int point = static_cast<int>(random() % (digits + 1));
      for (int d = 0; d < digits; ++d) {
        if (d == point) s += '.';
        s += static_cast<char>('0' + random() % 10);
      }
      if (random() % 2) s += "e" + std::to_string(static_cast<int>(random() % 45) - 22);
      std::snprintf(text, sizeof text, "%s", s.c_str());
    } else {
      // A float of any scale, or of the usual scale of model coordinates.
      const float f = kind == 1
                          ? std::bit_cast<float>(static_cast<uint32_t>(random()) & 0x7f7fffffu)
                          : static_cast<float>(std::ldexp(double(random() % (1u << 24)),
                                                          static_cast<int>(random() % 40) - 30));
      const double midpoint = (double(f) + double(std::nextafter(f, INFINITY))) / 2;
      if (kind == 4) {
        double near = midpoint;
        for (int steps = static_cast<int>(random() % 7) - 3; steps != 0;
             steps += steps < 0 ? 1 : -1)
          near = std::nextafter(near, steps < 0 ? -INFINITY : INFINITY);
        std::snprintf(text, sizeof text, "%.*g", 15 + static_cast<int>(random() % 3), near);
      } else {
        const double shown = kind == 1 || random() % 2 ? double(f) : midpoint;
        std::snprintf(text, sizeof text, "%.*g", 6 + static_cast<int>(random() % 12), shown);
      }
    }
    float value;
    std::string padded;
    if (parse(text, value, padded)) ++taken;
    ASSERT_EQ(disagreement(text), "");
  }
  EXPECT_GT(taken, 200'000);
}

}  // namespace
}  // namespace faltrix

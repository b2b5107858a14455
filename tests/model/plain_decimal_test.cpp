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

// Empty when parsePlainDecimal declines `text` or agrees with strtod bit for bit over all of it.
std::string disagreement(const std::string& text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const char* stop = parsePlainDecimal(text.data(), end, value);
  if (!stop) return "";
  if (stop != end) return text + ": stopped early";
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
      {"0.1000000000000000055511151231257827", false},  // more than 19 digits
      {"9007199254740993", false},                      // mantissa above 2^53
      {"1e23", false},
      {"1e-23", false},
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
    const std::string text = c.text;
    const char* stop = parsePlainDecimal(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(stop != nullptr, c.taken) << text;
    EXPECT_EQ(disagreement(text), "");
  }
  float value = 0.0f;
  const std::string negativeZero = "-0.0";
  parsePlainDecimal(negativeZero.data(), negativeZero.data() + 4, value);
  EXPECT_TRUE(std::signbit(value));
  // The number ends at the first character that cannot continue it, or at `end`.
  const std::string text = "12.5e1x";
  EXPECT_EQ(parsePlainDecimal(text.data(), text.data() + text.size(), value), text.data() + 6);
  EXPECT_EQ(value, 125.0f);
  EXPECT_EQ(parsePlainDecimal(text.data(), text.data() + 2, value), text.data() + 2);
  EXPECT_EQ(value, 12.0f);
}

// Decimals of every length and scale, many of them next to a halfway point between two floats
// (the printed neighbours of a float and of the midpoints between floats), agree with strtod.
TEST(PlainDecimal, AgreesWithStrtodBitForBit) {
  std::mt19937_64 random(20261213);
  char text[64];
  int taken = 0;
  for (int i = 0; i < 400'000; ++i) {
    const int kind = i % 4;
    if (kind == 0) {
      // Random digits with a random point and exponent.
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
      // A random float (of any scale, or of the usual scale of model coordinates), or the
      // midpoint after it, printed with 6 to 17 significant digits.
      const float f = kind == 3
                          ? static_cast<float>(std::ldexp(double(random() % (1u << 24)),
                                                          static_cast<int>(random() % 40) - 30))
                          : std::bit_cast<float>(static_cast<uint32_t>(random()) & 0x7f7fffffu);
      const double midpoint = (double(f) + double(std::nextafter(f, INFINITY))) / 2;
      const double shown = kind == 1 || random() % 2 ? double(f) : midpoint;
      std::snprintf(text, sizeof text, "%.*g", 6 + static_cast<int>(random() % 12), shown);
    }
    float value;
    if (parsePlainDecimal(text, text + std::strlen(text), value)) ++taken;
    ASSERT_EQ(disagreement(text), "");
  }
  EXPECT_GT(taken, 100'000);
}

}  // namespace
}  // namespace faltrix

/*
 * Checks converterToleranceText. Finite values keep at least one fractional digit, tiny ones such
 * as 0.0000001 become "0.0", and 1e20 is written in full without an exponent. NaN and infinity are
 * replaced by "0.01".
 */
#include "convert/converter_tolerance.h"

#include <gtest/gtest.h>

#include <limits>

namespace faltrix {
namespace {

TEST(ConverterToleranceText, TrimsLikeTheDialogAndReplacesUnusableValues) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.05, "0.05"},
               {1.0, "1.0"},
               {0.0, "0.0"},
               {12.5, "12.5"},
               {0.0000001, "0.0"},
               {1e20, "100000000000000000000.0"},
               {std::numeric_limits<double>::quiet_NaN(), "0.01"},
               {std::numeric_limits<double>::infinity(), "0.01"}};
  for (const auto& c : cases) EXPECT_EQ(converterToleranceText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace faltrix

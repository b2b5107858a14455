#include "geom/compensated_sum.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace faltrix {
namespace {

// Neumaier's summation with its branch, as first written: the branch-free form must give the same
// bits for every sequence of terms.
class BranchingSum {
 public:
  void add(double value) {
    const double sum = sum_ + value;
    if (std::fabs(sum_) >= std::fabs(value))
      error_ += (sum_ - sum) + value;
    else
      error_ += (value - sum) + sum_;
    sum_ = sum;
  }
  double value() const { return sum_ + error_; }

 private:
  double sum_ = 0.0;
  double error_ = 0.0;
};

// Two lanes with different terms, so that a lane that took the other's terms would show too.
TEST(CompensatedSum, EveryLaneGivesTheBitsOfTheBranchingForm) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-40, 40);
  for (int run = 0; run < 50; ++run) {
    CompensatedSums<2> sums;
    BranchingSum reference[2];
    for (int i = 0; i < 20'000; ++i) {
      // Terms of mixed size and sign, with exact cancellations and signed zeros among them.
      std::array<double, 2> terms;
      for (double& term : terms) {
        term = std::ldexp(mantissa(random), exponent(random));
        if (i % 97 == 0) term = -term;
        if (i % 1013 == 0) term = (i % 2 ? -0.0 : 0.0);
      }
      sums.add(terms);
      for (int k = 0; k < 2; ++k) reference[k].add(terms[k]);
    }
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(sums.value(k)),
                std::bit_cast<std::uint64_t>(reference[k].value()));
    }
  }
}

TEST(CompensatedSum, KeepsWhatPlainAdditionLoses) {
  CompensatedSums<1> sum;
  sum.add({1.0});
  for (int i = 0; i < 1000; ++i) sum.add({1e-16});
  sum.add({-1.0});
  EXPECT_NEAR(sum.value(0), 1e-13, 1e-18);  // plain addition gives 0
}

}  // namespace
}  // namespace faltrix

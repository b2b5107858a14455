// Running sums of doubles with Neumaier's compensation: the rounding error of every addition is
// carried along, so ten million terms of mixed size and sign add up to within a few units of the
// last place instead of drifting with the count.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace faltrix {

// Adds `value` to the sum whose rounding errors so far are `error`.
inline void addCompensated(double& sum, double& error, double value) {
  const double next = sum + value;
  // Both branches computed and one chosen: which one is taken is not predictable for terms of
  // mixed size, and a wrong guess costs more than the second pair of operations.
  const bool larger = std::fabs(sum) >= std::fabs(value);
  const double big = larger ? sum : value, small = larger ? value : sum;
  error += (big - next) + small;
  sum = next;
}

// N sums side by side, each with exactly the arithmetic of addCompensated: laid out together, the
// compiler adds several of them in one instruction.
template <std::size_t N>
class CompensatedSums {
 public:
  // Adds values[k] to sum k.
  void add(const std::array<double, N>& values) {
    for (std::size_t k = 0; k < N; ++k) addCompensated(sum_[k], error_[k], values[k]);
  }
  // Adds each sum of `other`, then its rounding errors.
  void add(const CompensatedSums& other) {
    add(other.sum_);
    add(other.error_);
  }
  double value(std::size_t k) const { return sum_[k] + error_[k]; }

 private:
  std::array<double, N> sum_{};
  std::array<double, N> error_{};
};

}  // namespace faltrix

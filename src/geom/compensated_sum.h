// A running sum of doubles with Neumaier's compensation: the rounding error of every addition is
// carried along, so ten million terms of mixed size and sign add up to within a few units of the
// last place instead of drifting with the count.
#pragma once

#include <cmath>

namespace faltrix {

class CompensatedSum {
 public:
  void add(double value) {
    const double sum = sum_ + value;
    // Both branches computed and one chosen: which one is taken is not predictable for terms of
    // mixed size, and a wrong guess costs more than the second pair of operations.
    const bool larger = std::fabs(sum_) >= std::fabs(value);
    const double big = larger ? sum_ : value, small = larger ? value : sum_;
    error_ += (big - sum) + small;
    sum_ = sum;
  }
  void add(const CompensatedSum& other) {
    add(other.sum_);
    add(other.error_);
  }
  double value() const { return sum_ + error_; }

 private:
  double sum_ = 0.0;
  double error_ = 0.0;
};

}  // namespace faltrix

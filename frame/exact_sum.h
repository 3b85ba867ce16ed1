#pragma once
// An exact sum of amounts. Adding the stored values one by one in floating
// point leaves rounding noise (a column that cancels out prints -$0.00);
// this accumulator is a wide fixed-point integer instead, so the sum is the
// exact sum of every value added, rounded once when it is read.
#include <array>
#include <cstdint>

#include "frame/exact_value.h"

namespace tx {

class ExactSum {
 public:
  // Every value a stored form can hold (MBF singles and doubles, integers)
  // is held exactly; bits below 2^-256 of other values are dropped.
  void add(const ExactValue& value);
  ExactSum& operator+=(const ExactValue& value) {
    add(value);
    return *this;
  }
  ExactSum& operator+=(const ExactSum& other);
  ExactSum& operator-=(const ExactSum& other);
  // The sum rounded to the nearest long double (ties to even); exactly 0 when
  // the values cancel out.
  long double value() const;
  bool isZero() const;

 private:
  static constexpr int kLimbs = 8;           // 512 bits, two's complement
  static constexpr int kFractionBits = 256;  // bit 0 stands for 2^-256
  std::array<std::uint64_t, kLimbs> limbs_{};
};

}  // namespace tx

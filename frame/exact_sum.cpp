#include "frame/exact_sum.h"

#include <bit>
#include <cmath>

#include "frame/exact_decimal.h"

namespace tx {

namespace {

using Limbs = std::array<std::uint64_t, 8>;

void addLimbs(Limbs& to, const Limbs& from) {
  unsigned carry = 0;
  for (std::size_t i = 0; i < to.size(); ++i) {
    const std::uint64_t sum = to[i] + from[i];
    const unsigned carryOut = sum < to[i];
    to[i] = sum + carry;
    carry = carryOut | (to[i] < sum);
  }
}

void negate(Limbs& limbs) {
  for (std::uint64_t& limb : limbs) limb = ~limb;
  Limbs one{};
  one[0] = 1;
  addLimbs(limbs, one);
}

bool negative(const Limbs& limbs) { return limbs.back() >> 63; }

}  // namespace

void ExactSum::add(const ExactValue& value) {
  if (value.isZero()) return;  // NaN included
  const detail::BinaryValue binary = value.magnitude;
  // value = mantissa * 2^exponent: the mantissa goes in at bit exponent + 256.
  int shift = binary.exponent + kFractionBits;
  std::uint64_t mantissa = binary.mantissa;
  if (shift < 0) {
    if (shift <= -64) return;
    mantissa >>= -shift;
    shift = 0;
  }
  if (shift >= kLimbs * 64 - 65) return;  // beyond every amount a file can hold
  // The term lies in two limbs; the carry or borrow goes on only as far as
  // it reaches, which for the sums of a report is rarely past them.
  const auto limb = static_cast<std::size_t>(shift / 64);
  const int bit = shift % 64;
  const std::uint64_t low = mantissa << bit;
  const std::uint64_t high = bit != 0 ? mantissa >> (64 - bit) : 0;
  std::uint64_t& first = limbs_[limb];
  std::uint64_t& second = limbs_[limb + 1];
  // high + 1 cannot wrap: high is below 2^63.
  if (value.negative) {
    const std::uint64_t borrowIn = first < low;
    first -= low;
    const bool borrowOut = second < high + borrowIn;
    second -= high + borrowIn;
    for (std::size_t i = limb + 2; borrowOut && i < limbs_.size(); ++i)
      if (limbs_[i]-- != 0) break;
  } else {
    first += low;
    const std::uint64_t carryIn = first < low;
    const std::uint64_t before = second;
    second += high + carryIn;
    const bool carryOut = second < before;
    for (std::size_t i = limb + 2; carryOut && i < limbs_.size(); ++i)
      if (++limbs_[i] != 0) break;
  }
}

ExactSum& ExactSum::operator+=(const ExactSum& other) {
  addLimbs(limbs_, other.limbs_);
  return *this;
}

ExactSum& ExactSum::operator-=(const ExactSum& other) {
  Limbs negated = other.limbs_;
  negate(negated);
  addLimbs(limbs_, negated);
  return *this;
}

bool ExactSum::isZero() const {
  for (std::uint64_t limb : limbs_)
    if (limb != 0) return false;
  return true;
}

long double ExactSum::value() const {
  if (isZero()) return 0;
  Limbs magnitude = limbs_;
  const bool isNegative = negative(magnitude);
  if (isNegative) negate(magnitude);
  int top = kLimbs - 1;
  while (magnitude[top] == 0) --top;
  const int highBit = top * 64 + 63 - std::countl_zero(magnitude[top]);
  auto bitAt = [&](int position) -> std::uint64_t {
    return position < 0 ? 0 : (magnitude[position / 64] >> (position % 64)) & 1;
  };
  // The 64 bits from the highest set bit down, then round to nearest, ties to even.
  const int low = highBit - 63;
  std::uint64_t kept = 0;
  for (int position = highBit; position >= low; --position) kept = (kept << 1) | bitAt(position);
  bool sticky = false;
  for (int position = low - 2; position >= 0 && !sticky; --position) sticky = bitAt(position) != 0;
  long double result = std::ldexp(static_cast<long double>(kept), low - kFractionBits);
  if (bitAt(low - 1) && (sticky || (kept & 1))) result += std::ldexp(1.0L, low - kFractionBits);
  return isNegative ? -result : result;
}

}  // namespace tx

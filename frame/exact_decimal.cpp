#include "frame/exact_decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <vector>

namespace tx::detail {

namespace {

// 5^0 .. 5^27, the powers that fit in 64 bits.
constexpr std::array<std::uint64_t, 28> kPowersOfFive = [] {
  std::array<std::uint64_t, 28> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

// Writes the digits of value (at most 39) and returns their end.
char* writeDigits(char* out, Uint128 value) {
  if (value >> 64 == 0) return std::to_chars(out, out + 40, static_cast<std::uint64_t>(value)).ptr;
  char buffer[40];  // more than 19 digits: rare, so digit by digit
  char* begin = buffer + sizeof buffer;
  for (; value != 0; value /= 10) *--begin = static_cast<char>('0' + static_cast<int>(value % 10));
  const auto length = static_cast<std::size_t>(buffer + sizeof buffer - begin);
  std::memcpy(out, begin, length);
  return out + length;
}

// An unsigned integer of any size in 32-bit limbs, least significant first,
// with just the operations the exact fallback needs.
class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint64_t value) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
  }

  void multiplyByPowerOfFive(int power) {
    constexpr int kStep = 13;  // 5^13 is the largest power of five below 2^32
    for (; power >= kStep; power -= kStep) multiplyBy(static_cast<std::uint32_t>(kPowersOfFive[kStep]));
    multiplyBy(static_cast<std::uint32_t>(kPowersOfFive[static_cast<std::size_t>(power)]));
  }

  void divideByPowerOfFive(int power) {
    constexpr int kStep = 13;
    for (; power >= kStep; power -= kStep) divideBy(static_cast<std::uint32_t>(kPowersOfFive[kStep]));
    divideBy(static_cast<std::uint32_t>(kPowersOfFive[static_cast<std::size_t>(power)]));
  }

  void shiftLeft(int bits) {
    if (limbs_.empty()) return;
    const int bitShift = bits % 32;
    if (bitShift != 0) {
      std::uint32_t carry = 0;
      for (auto& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - bitShift);
        limb = (limb << bitShift) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
  }

  void shiftRight(int bits) {
    const auto limbShift = static_cast<std::size_t>(bits / 32);
    limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(std::min(limbShift, limbs_.size())));
    const int bitShift = bits % 32;
    if (bitShift != 0) {
      for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - bitShift) : 0;
        limbs_[i] = (limbs_[i] >> bitShift) | high;
      }
    }
    trim();
  }

  void add(const BigUnsigned& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      carry += std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0);
      limbs_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  // Consumes the number.
  void appendDecimal(std::string& out) {
    constexpr std::uint32_t kChunk = 1'000'000'000;  // nine digits at a time
    std::vector<std::uint32_t> chunks;
    do chunks.push_back(divideBy(kChunk));
    while (!limbs_.empty());
    char buffer[10];
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) {
      const auto length = static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, *it).ptr - buffer);
      if (it != chunks.rbegin()) out.append(9 - length, '0');  // inner chunks keep their leading zeros
      out.append(buffer, length);
    }
  }

 private:
  void multiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      carry += std::uint64_t{limb} * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  // Returns the remainder.
  std::uint32_t divideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
      remainder = (remainder << 32) | *it;
      *it = static_cast<std::uint32_t>(remainder / divisor);
      remainder %= divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
  }

  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

// Any magnitude and scale. value * 10^scale is numerator / denominator with
// numerator = mantissa * 2^max(shift, 0) * 5^max(scale, 0) and
// denominator = 2^max(-shift, 0) * 5^max(-scale, 0); rounded half up it is
// floor((2 * numerator + denominator) / (2 * denominator)).
void appendScaledRoundedExact(std::string& out, BinaryValue value, int scale) {
  const int shift = value.exponent + scale;
  const int denominatorTwos = std::max(-shift, 0);
  const int denominatorFives = std::max(-scale, 0);
  BigUnsigned sum(value.mantissa);
  sum.multiplyByPowerOfFive(std::max(scale, 0));
  sum.shiftLeft(std::max(shift, 0) + 1);
  BigUnsigned denominator(1);
  denominator.multiplyByPowerOfFive(denominatorFives);
  denominator.shiftLeft(denominatorTwos);
  sum.add(denominator);
  // Successive floor divisions give the floor of the whole quotient.
  sum.shiftRight(denominatorTwos + 1);
  sum.divideByPowerOfFive(denominatorFives);
  sum.appendDecimal(out);
}

}  // namespace

// The common case: value * 10^scale = mantissa * 5^scale * 2^shift, all of
// it within 128 bits.
char* writeScaledRoundedFast(char* out, BinaryValue value, int scale) {
  if (scale < 0 || scale >= static_cast<int>(kPowersOfFive.size())) return nullptr;
  const Uint128 product = Uint128{value.mantissa} * kPowersOfFive[static_cast<std::size_t>(scale)];
  const int shift = value.exponent + scale;
  if (shift >= 0) {
    if (bitWidth(product) + shift > 128) return nullptr;
    return writeDigits(out, product << shift);
  }
  const int dropped = -shift;
  if (dropped > 127) return nullptr;
  // The highest dropped bit is the half: adding it rounds halves up.
  return writeDigits(out, (product >> dropped) + ((product >> (dropped - 1)) & 1));
}

void appendScaledRounded(std::string& out, BinaryValue value, int scale) {
  char digits[40];
  if (char* end = writeScaledRoundedFast(digits, value, scale)) out.append(digits, end);
  else appendScaledRoundedExact(out, value, scale);
}

}  // namespace tx::detail

#include "frame/exact_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "frame/mbf.h"

namespace tx {
namespace {

// MBF doubles of every exponent byte (0 is zero), both signs, the lowest,
// the highest and random mantissas.
std::vector<mbf::DoubleBytes> storedDoubles(std::mt19937_64& random) {
  std::vector<mbf::DoubleBytes> all;
  for (int exponent = 0; exponent < 256; ++exponent) {
    for (int i = 0; i < 12; ++i) {
      const std::uint64_t pattern = i == 0 ? 0 : i == 1 ? ~std::uint64_t{0} : random();
      mbf::DoubleBytes bytes{};
      for (std::size_t b = 0; b < 7; ++b) bytes[b] = static_cast<std::uint8_t>(pattern >> (8 * b));
      bytes[7] = static_cast<std::uint8_t>(exponent);
      all.push_back(bytes);
    }
  }
  return all;
}

// Singles of every exponent (subnormals, infinities and NaN included), both
// signs, the lowest, the highest and random fractions.
std::vector<float> singles(std::mt19937_64& random) {
  std::vector<float> all;
  for (std::uint32_t exponent = 0; exponent < 256; ++exponent) {
    for (int i = 0; i < 12; ++i) {
      const std::uint32_t fraction = i == 0 ? 0 : i == 1 ? 0x7FFFFF : static_cast<std::uint32_t>(random()) & 0x7FFFFF;
      const std::uint32_t sign = i % 2 == 0 ? 0 : 0x80000000;
      all.push_back(std::bit_cast<float>(sign | exponent << 23 | fraction));
    }
  }
  return all;
}

TEST(ExactValueTest, StoredFormsGiveTheValueTheirLongDoubleHas) {
  std::mt19937_64 random(4562);
  for (const mbf::DoubleBytes& bytes : storedDoubles(random)) {
    const long double decoded = mbf::decodeDouble(bytes.data());
    const ExactValue exact = ExactValue::ofStoredDouble(bytes.data());
    ASSERT_EQ(exact, ExactValue(decoded)) << static_cast<double>(decoded);
    if (!exact.isZero()) {
      ASSERT_EQ(exact.value(), decoded);
    }
  }
  for (const float single : singles(random)) {
    ASSERT_EQ(ExactValue::ofSingle(single), ExactValue(static_cast<long double>(single))) << single;
  }
  // A zero, however signed, is never negative; NaN is taken as zero.
  EXPECT_FALSE(ExactValue(-0.0L).negative);
  EXPECT_FALSE(ExactValue::ofSingle(-0.0f).negative);
  EXPECT_EQ(ExactValue(std::numeric_limits<long double>::quiet_NaN()), ExactValue());
}

// The difference is the one long double arithmetic gives: exact where that
// is exact (most amounts), rounded as it rounds where the operands lie too
// far apart for 64 bits; x - x is +0. Halving a stored value is exact.
TEST(ExactValueTest, DifferencesAreTheLongDoubleSubtraction) {
  std::mt19937_64 random(1986);
  std::vector<long double> values;
  for (const mbf::DoubleBytes& bytes : storedDoubles(random)) values.push_back(mbf::decodeDouble(bytes.data()));
  for (const float single : singles(random)) {
    if (std::isfinite(single)) values.push_back(single);
  }
  std::uniform_real_distribution<double> amount(-1e7, 1e7);
  for (int i = 0; i < 2000; ++i) {  // amounts in cents and the expenses and credits taken off them
    const long double cost = mbf::decodeDouble(mbf::encodeDouble(std::round(amount(random) * 100) / 100).data());
    values.push_back(cost);
    values.push_back(static_cast<float>(std::round(amount(random)) / 100));
    values.push_back(cost - 0.25L);
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const long double a = values[i], b = values[random() % values.size()];
    for (const auto& [left, right] : {std::pair{a, b}, std::pair{a, a}, std::pair{a, -a}, std::pair{b, a}}) {
      ASSERT_EQ(difference(left, right), ExactValue(left - right))
          << static_cast<double>(left) << " - " << static_cast<double>(right);
    }
  }
  for (const mbf::DoubleBytes& bytes : storedDoubles(random)) {
    const long double stored = mbf::decodeDouble(bytes.data());
    ASSERT_EQ(half(ExactValue::ofStoredDouble(bytes.data())), ExactValue(0.5L * stored));
  }
  EXPECT_FALSE(difference(2.5L, 2.5L).negative);
}

}  // namespace
}  // namespace tx

#include "frame/exact_sum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "frame/mbf.h"

namespace tx {
namespace {

TEST(ExactSumTest, AmountsThatCancelOutSumToAnExactZero) {
  // 0.1 + 0.2 - 0.3 in floating point leaves 5.55e-17: a printed -$0.00 or $0.00 by chance.
  const long double tenth = mbf::decodeDouble(mbf::encodeDouble(0.1L).data());
  const long double fifth = mbf::decodeDouble(mbf::encodeDouble(0.2L).data());
  ExactSum sum;
  sum += tenth;
  sum += fifth;
  sum += -fifth;
  sum += -tenth;
  EXPECT_TRUE(sum.isZero());
  EXPECT_EQ(sum.value(), 0.0L);
  EXPECT_FALSE(std::signbit(sum.value()));
}

TEST(ExactSumTest, KeepsSmallAmountsBesideLargeOnes) {
  ExactSum sum;
  sum += 1e30L;
  sum += 0.01L;
  sum += -1e30L;
  EXPECT_EQ(sum.value(), 0.01L);
  ExactSum other;
  other += 2.5L;
  sum -= other;
  EXPECT_EQ(sum.value(), 0.01L - 2.5L);
  sum += other;
  sum += other;
  EXPECT_EQ(sum.value(), 0.01L + 2.5L);
}

TEST(ExactSumTest, RandomStoredAmountsGiveTheirCorrectlyRoundedSum) {
  // Doubles of 53 bits whose exponents are close: their exact sum fits the 64
  // bits of a long double, so an ordinary long double sum is exact too.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> amount(-1e6, 1e6);
  ExactSum sum;
  long double plain = 0;
  for (int i = 0; i < 1000; ++i) {
    const double value = std::round(amount(random) * 4) / 4;  // quarters: exact in binary
    sum += value;
    plain += value;
  }
  EXPECT_EQ(sum.value(), plain);
  EXPECT_EQ((ExactSum{} += 3).value(), 3.0L);
}

TEST(ExactSumTest, RoundsTheReadValueToNearestWithTiesToEven) {
  // 2^64 + 1 is a tie between 2^64 and 2^64 + 2: it goes to the even 2^64;
  // 2^64 + 3 goes to 2^64 + 4.
  const long double big = std::ldexp(1.0L, 64);
  ExactSum tie;
  tie += big;
  tie += 1;
  EXPECT_EQ(tie.value(), big);
  ExactSum up;
  up += big;
  up += 3;
  EXPECT_EQ(up.value(), big + 4);
  ExactSum sticky;  // just above the tie: rounds up
  sticky += big;
  sticky += 1;
  sticky += std::ldexp(1.0L, -100);
  EXPECT_EQ(sticky.value(), big + 2);
}

// Terms m * 2^(base + j) with 56-bit mantissas m, both signs, are whole
// numbers of 2^base: their exact sum is an integer sum, which a 128-bit
// integer holds and converts to a long double correctly rounded. Bases from
// the lowest bit the sum keeps to the largest amounts, so that terms span
// two limbs, carries and borrows run through the limbs above them, and the
// running sum crosses zero again and again.
TEST(ExactSumTest, RandomTermsGiveTheExactIntegerSumRounded) {
  __extension__ typedef __int128 Int128;
  std::mt19937_64 random(20240612);
  for (const int base : {-256, -200, -64, -30, 0, 40, 78}) {
    for (int trial = 0; trial < 20; ++trial) {
      SCOPED_TRACE("base " + std::to_string(base) + " trial " + std::to_string(trial));
      ExactSum sum;
      Int128 exact = 0;
      std::vector<long double> terms(trial == 0 ? 2 : 1 + random() % 400);
      for (long double& term : terms) {
        const auto mantissa = static_cast<std::int64_t>(random() >> 8);  // 56 bits: exact in a long double
        const Int128 units = (random() & 1 ? -1 : 1) * (Int128{mantissa} << (random() % 57));
        exact += units;
        term = std::ldexp(static_cast<long double>(units), base);
        sum += term;
        ASSERT_EQ(sum.isZero(), exact == 0);
        ASSERT_EQ(sum.value(), std::ldexp(static_cast<long double>(exact), base));
      }
      // Taking every term back leaves an exact zero.
      for (const long double term : terms) sum += -term;
      EXPECT_TRUE(sum.isZero());
      EXPECT_EQ(sum.value(), 0.0L);
    }
  }
}

}  // namespace
}  // namespace tx

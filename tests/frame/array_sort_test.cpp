/*
 * Checks arraySort, which orders texts, 16-bit integers or stored MBF numbers in place and can
 * carry an integer companion array along with them. The mode names the element type: 1 and 2 are
 * texts with different length rules, 3 integers, 4 singles and 5 doubles. The companion shows
 * which exchanges were made, so the expected results fix where equal keys land as well as the
 * sorted order. The tests build their own arrays and share no state.
 */
#include "frame/array_sort.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/mbf.h"

namespace tx {
namespace {

using Texts = std::vector<std::string>;
using Integers = std::vector<std::int16_t>;

constexpr int kAscending = 0;
constexpr int kDescending = 1;

// Mode 1 compares over the common length, so "ABC" and "AB" tie and stay put, yet an empty text
// still goes below "B". Mode 2 settles the same tie by length, shorter first.
TEST(ArraySortTest, SortsTexts) {
  struct Case {
    int mode;
    int direction;
    Texts keys;
    Texts sorted;
  };
  const std::string long256(256, 'Z');  // its length counts as 0
  const std::vector<Case> cases = {
      {1, kAscending, {"00100", "00050"}, {"00050", "00100"}},
      {1, kAscending, {"ABC", "AB"}, {"ABC", "AB"}},  // equal over the common length
      {2, kAscending, {"ABC", "AB"}, {"AB", "ABC"}},
      {1, kAscending, {"B", ""}, {"", "B"}},
      {2, kAscending, {"B", ""}, {"", "B"}},
      {1, kAscending, {"", ""}, {"", ""}},
      {2, kDescending, {"A", "C", "B"}, {"C", "B", "A"}},
      {2, kAscending, {"\x80", "\x7F"}, {"\x7F", "\x80"}},  // unsigned bytes
      {2, kAscending, {"A", long256}, {long256, "A"}},
      {1, kAscending, {"A", long256}, {long256, "A"}},
  };
  for (const auto& c : cases) {
    // The trace prints the first two keys, so a case needs at least two.
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " " << c.keys[0] << "," << c.keys[1]);
    Texts keys = c.keys;
    arraySort(c.mode, static_cast<int>(keys.size()), std::span<std::string>(keys), {}, c.direction);
    EXPECT_EQ(keys, c.sorted);
  }
}

TEST(ArraySortTest, SortsIntegers) {
  struct Case {
    int direction;
    Integers sorted;
  };
  // The direction is not limited to 0 and 1: -7 sorts ascending like 0, and 9 descending like 1.
  for (const Case& c :
       {Case{kAscending, {-1, 0, 5}}, Case{kDescending, {5, 0, -1}}, Case{-7, {-1, 0, 5}}, Case{9, {5, 0, -1}}}) {
    Integers keys = {5, -1, 0};
    arraySort(3, 3, std::span<std::int16_t>(keys), {}, c.direction);
    EXPECT_EQ(keys, c.sorted) << "direction " << c.direction;
  }
}

// Expected values go through the same encoder as the keys, so the comparison is of exact bytes and
// needs no tolerance.
std::vector<mbf::SingleBytes> singles(std::initializer_list<long double> values) {
  std::vector<mbf::SingleBytes> out;
  for (const long double v : values) out.push_back(mbf::encodeSingle(v));
  return out;
}

std::vector<mbf::DoubleBytes> doubles(std::initializer_list<long double> values) {
  std::vector<mbf::DoubleBytes> out;
  for (const long double v : values) out.push_back(mbf::encodeDouble(v));
  return out;
}

TEST(ArraySortTest, SortsSinglesByTheirStoredBytes) {
  auto keys = singles({-2.5, 1, -10, 0});
  arraySort(4, 4, std::span<mbf::SingleBytes>(keys), {}, kAscending);
  EXPECT_EQ(keys, singles({-10, -2.5, 0, 1}));

  auto more = singles({100, -0.001, 0.001, -100, 3e30, -3e-30});
  arraySort(4, 6, std::span<mbf::SingleBytes>(more), {}, kDescending);
  EXPECT_EQ(more, singles({3e30, 100, 0.001, -3e-30, -0.001, -100}));

  // Zero with stray mantissa bits still sorts below the smallest positive value.
  std::vector<mbf::SingleBytes> raw = {{0x00, 0x00, 0x48, 0x87}, {0x00, 0x00, 0x00, 0x01}, {0x12, 0x34, 0x56, 0x00}};
  arraySort(4, 3, std::span<mbf::SingleBytes>(raw), {}, kAscending);
  // The stray bytes 12 34 56 are expected back unchanged: the sort moves a zero as it stands and
  // does not normalise it.
  EXPECT_EQ(raw, (std::vector<mbf::SingleBytes>{
                     {0x12, 0x34, 0x56, 0x00}, {0x00, 0x00, 0x00, 0x01}, {0x00, 0x00, 0x48, 0x87}}));
}

TEST(ArraySortTest, SortsDoublesByTheirStoredBytes) {
  // 1 + e needs 56 significant bits. A 53-bit double would round it to 1 and the neighbouring keys
  // would become equal, hence long double.
  const long double e = 0x1p-55L;  // the lowest mantissa bit next to 1
  auto keys = doubles({0, -1.5, 2, -0.25, 1e10, 1 + e, 1, -1 - e, -1});
  arraySort(5, 9, std::span<mbf::DoubleBytes>(keys), {}, kDescending);
  EXPECT_EQ(keys, doubles({1e10, 2, 1 + e, 1, 0, -0.25, -1, -1 - e, -1.5}));
  arraySort(5, 9, std::span<mbf::DoubleBytes>(keys), {}, kAscending);
  EXPECT_EQ(keys, doubles({-1.5, -1 - e, -1, -0.25, 0, 1, 1 + e, 2, 1e10}));
}

// Equal keys land where the exchanges put them. Worked by hand, gap 3 then 1:
// 3 1 2 3 1 2 1 -> gap 3 exchanges 4/7 then 1/4 -> 1 1 2 3 1 2 3 (companion
// 7 2 3 1 5 6 4) -> gap 1 moves the 1 at 5 down to 3 and the 2 at 6 to 5.
TEST(ArraySortTest, PlacesEqualKeysAsTheExchangesDo) {
  Integers keys = {3, 1, 2, 3, 1, 2, 1};
  Integers companion = {1, 2, 3, 4, 5, 6, 7};
  arraySort(3, 7, std::span<std::int16_t>(keys), companion, kAscending);
  EXPECT_EQ(keys, (Integers{1, 1, 1, 2, 2, 3, 3}));
  // A stable sort would give 2 5 7 3 6 1 4 here. Replacing the exchanges with std::stable_sort
  // would keep the keys right and still fail on this line.
  EXPECT_EQ(companion, (Integers{7, 2, 5, 3, 6, 1, 4}));

  // Descending: gap 2 exchanges 1/3 only, gap 1 finds all in order.
  Integers down = {1, 2, 2, 1};
  Integers downCompanion = {1, 2, 3, 4};
  arraySort(3, 4, std::span<std::int16_t>(down), downCompanion, kDescending);
  EXPECT_EQ(down, (Integers{2, 2, 1, 1}));
  // A stable sort would leave 2 3 1 4 instead.
  EXPECT_EQ(downCompanion, (Integers{3, 2, 1, 4}));

  // Mode 1 counts "A", "AX" and "AY" as equal pairs except AX/AY:
  // gap 2 exchanges 1/3 and 3/5, gap 1 exchanges 4/5.
  Texts texts = {"B", "AX", "A", "C", "AY"};
  Integers textCompanion = {1, 2, 3, 4, 5};
  // Equality in mode 1 does not carry over: "A" ties with "AX" and with "AY", but "AX" is below
  // "AY". That is no strict weak ordering, so std::sort must not be given this comparison.
  arraySort(1, 5, std::span<std::string>(texts), textCompanion, kAscending);
  EXPECT_EQ(texts, (Texts{"A", "AX", "AY", "B", "C"}));
  EXPECT_EQ(textCompanion, (Integers{3, 2, 5, 1, 4}));
}

TEST(ArraySortTest, CarriesTheCompanionOnlyWhenInUse) {
  Texts keys = {"C", "A", "B"};
  Integers companion = {1, 2, 3};
  arraySort(2, 3, std::span<std::string>(keys), companion, kAscending);
  EXPECT_EQ(keys, (Texts{"A", "B", "C"}));
  EXPECT_EQ(companion, (Integers{2, 3, 1}));

  keys = {"C", "A", "B"};
  // Only the first element differs from the companion above. A 0 there marks the array as not in
  // use, so the keys are sorted and it stays as it was.
  Integers unused = {0, 2, 3};
  arraySort(2, 3, std::span<std::string>(keys), unused, kAscending);
  EXPECT_EQ(keys, (Texts{"A", "B", "C"}));
  EXPECT_EQ(unused, (Integers{0, 2, 3}));

  keys = {"C", "A", "B"};
  // The first element is not 0, so this companion counts as in use and must cover all three keys.
  Integers shorter = {1, 2};
  EXPECT_THROW(arraySort(2, 3, std::span<std::string>(keys), shorter, kAscending), std::invalid_argument);
}

TEST(ArraySortTest, MovesTextsWholeByExchange) {
  // Long enough to live outside the string object, so their buffers show identity.
  Texts keys = {"charlie-and-a-long-tail", "alpha-short-but-not-small", "bravo-the-longest-one-of-them-all"};
  std::vector<const char*> buffers;
  for (const auto& k : keys) buffers.push_back(k.data());
  arraySort(2, 3, std::span<std::string>(keys), {}, kAscending);
  EXPECT_EQ(keys, (Texts{"alpha-short-but-not-small", "bravo-the-longest-one-of-them-all", "charlie-and-a-long-tail"}));
  // The text now first still owns the buffer it had in second place, so its characters were not
  // copied into another string.
  EXPECT_EQ(keys[0].data(), buffers[1]);
  EXPECT_EQ(keys[1].data(), buffers[2]);
  EXPECT_EQ(keys[2].data(), buffers[0]);
}

TEST(ArraySortTest, LeavesTheArraysAloneWhenThereIsNothingToDo) {
  struct Case {
    int mode;
    int count;
  };
  // Three counts leave nothing to order, modes 6 and 0 name no element type, and modes 1 and 4 do
  // not fit an integer array. None of these throws, and the companion stays untouched too.
  for (const Case& c : {Case{3, 1}, Case{3, 0}, Case{3, -3}, Case{6, 3}, Case{0, 3}, Case{1, 3}, Case{4, 3}}) {
    Integers keys = {3, 1, 2};
    Integers companion = {1, 2, 3};
    arraySort(c.mode, c.count, std::span<std::int16_t>(keys), companion, kAscending);
    EXPECT_EQ(keys, (Integers{3, 1, 2})) << "mode " << c.mode << " count " << c.count;
    EXPECT_EQ(companion, (Integers{1, 2, 3})) << "mode " << c.mode << " count " << c.count;
  }
  Texts texts = {"B", "A"};
  arraySort(3, 2, std::span<std::string>(texts), {}, kAscending);  // texts under the integer mode
  EXPECT_EQ(texts, (Texts{"B", "A"}));
}

TEST(ArraySortTest, ClampsTheCountToTheArray) {
  Integers keys = {3, 1, 2};
  arraySort(3, 100, std::span<std::int16_t>(keys), {}, kAscending);
  EXPECT_EQ(keys, (Integers{1, 2, 3}));

  // The trailing 0 would sort first if it were included; a count of 3 must keep it out.
  Integers partial = {3, 1, 2, 0};
  arraySort(3, 3, std::span<std::int16_t>(partial), {}, kAscending);
  EXPECT_EQ(partial, (Integers{1, 2, 3, 0}));
}

}  // namespace
}  // namespace tx

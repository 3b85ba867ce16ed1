#include "export/line_writers.h"

#if TX_VECTOR_LINES
// GCC 12's AVX-512 header gives its placeholder for undefined vector
// values a false "used uninitialized" warning (fixed in GCC 13).
#if defined(__clang__)
#include <immintrin.h>
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

#include <array>
#include <cstring>
#include <utility>

#include "export/export_item.h"

// The functions that use the vector instructions; the program calls them
// only where the processor has them (vectorLinesAvailable).
#define TX_VECTOR_CODE __attribute__((target("avx512f,avx512bw,avx512dq,avx512cd")))

namespace tx::export_ {

namespace {

using line_items::LineItem;
using line_items::Write;

// A line is written in two steps. First its numbers are converted eight
// at a time, each in a 64-bit lane, into a 16-byte slot holding its text
// and comma: a number's stored bytes are read as the last bytes of the
// 8-byte word that ends where its field ends, so that the exponent byte of
// either precision is the word's top byte and its sign bit bit 55 (an
// integer's two bytes are the word's top two). Only the common values are
// converted (whole numbers and numbers of hundredths that the export
// writes as such, see stored_form::writeWholeOrCents, zeros and integers);
// a lane holding any other value is marked for the scalar writer. Then the
// items are laid out in order: texts as the scalar writer writes them,
// numbers from their slots or, those marked, by the scalar writer. A line
// with few numbers other than zero goes to the scalar writer whole.
constexpr std::size_t kLanes = 8;

// What the conversion of a group of eight numbers needs to know of them.
struct Group {
  std::array<std::int64_t, kLanes> wordStart{};  // offset of each lane's word in its record
  std::array<std::uint64_t, kLanes> mantissaMask{};
  std::array<std::uint64_t, kLanes> valueBits{};  // the bits that are 0 only in a zero
  std::uint8_t master2 = 0, integers = 0, singles = 0, wholeSingles = 0, lanes = 0;
};

// The numbers are taken singles first, then doubles, then integers, so
// that few groups mix kinds: a group pays only for the kinds it holds.
constexpr int kindOrder(Write write) { return write == Write::Double ? 1 : write == Write::Integer ? 2 : 0; }

// Each number's slot among the converted numbers, by its item (for texts, unused).
template <std::size_t Items>
struct Slots {
  std::array<std::size_t, Items> of{};
  std::size_t numbers = 0;
};

template <const auto& line>
constexpr auto kSlots = [] {
  Slots<line.size()> slots;
  for (const int kind : {0, 1, 2})
    for (std::size_t i = 0; i < line.size(); ++i)
      if (line[i].isNumber() && kindOrder(line[i].write) == kind) slots.of[i] = slots.numbers++;
  return slots;
}();

template <const auto& line>
constexpr auto kGroups = [] {
  std::array<Group, (kSlots<line>.numbers + kLanes - 1) / kLanes> groups{};
  for (std::size_t i = 0; i < line.size(); ++i) {
    const LineItem& item = line[i];
    if (!item.isNumber()) continue;
    const std::size_t n = kSlots<line>.of[i];
    Group& group = groups[n / kLanes];
    const std::size_t lane = n % kLanes;
    const auto bit = static_cast<std::uint8_t>(1u << lane);
    group.wordStart[lane] = item.offset + item.width - 8;
    group.mantissaMask[lane] = item.write == Write::Double ? 0x007FFFFFFFFFFFFF : 0x007FFFFF00000000;
    group.valueBits[lane] = item.write == Write::Integer ? 0xFFFF000000000000 : 0xFF00000000000000;
    group.lanes |= bit;
    if (item.record == 1) group.master2 |= bit;
    if (item.write == Write::Integer) group.integers |= bit;
    if (item.write == Write::Single || item.write == Write::WholeSingle) group.singles |= bit;
    if (item.write == Write::WholeSingle) group.wholeSingles |= bit;
  }
  return groups;
}();

// Every lane's word lies within its record.
template <const auto& line>
constexpr bool kWordsInRecords = [] {
  for (const LineItem& item : line)
    if (item.isNumber() && item.offset + item.width < 8) return false;
  return true;
}();

// The converted numbers of a line: each number's text and comma in a
// 16-byte slot, its length, and which numbers were left to the scalar writer.
template <std::size_t N>
struct Converted {
  alignas(64) char slots[N * kLanes][16];
  std::uint8_t lengths[N * kLanes];
  std::uint64_t scalar = 0;
};

// A single's reach (stored_form::kSingleCentsReach) less one, in units of
// the 56-bit mantissa, by its shift less 32 (shifts 33 to 63).
alignas(64) constexpr std::array<std::uint64_t, 32> kSingleTolerance = [] {
  std::array<std::uint64_t, 32> tolerance{};
  for (std::size_t k = 1; k < tolerance.size(); ++k) tolerance[k] = (stored_form::kSingleCentsReach[k] - 1) << 32;
  return tolerance;
}();

TX_VECTOR_CODE inline __m512i all(std::uint64_t value) { return _mm512_set1_epi64(static_cast<long long>(value)); }

// The digits of whole numbers below 10^8, the first digit in the lowest
// byte, as stored_form::writeWholeDigits lays them out: split into halves
// of four digits, pairs and single digits, every lane at once.
TX_VECTOR_CODE inline __m512i eightDigitValues(__m512i whole) {
  const __m512i high = _mm512_srli_epi64(_mm512_mul_epu32(whole, all(109951163)), 40);  // / 10^4 below 10^8
  const __m512i low = _mm512_sub_epi64(whole, _mm512_mul_epu32(high, all(10000)));
  const __m512i fours = _mm512_or_si512(high, _mm512_slli_epi64(low, 32));
  const __m512i hundreds = _mm512_srli_epi32(_mm512_mullo_epi32(fours, _mm512_set1_epi32(10486)), 20);
  const __m512i pairs = _mm512_or_si512(
      hundreds, _mm512_slli_epi32(_mm512_sub_epi32(fours, _mm512_mullo_epi32(hundreds, _mm512_set1_epi32(100))), 16));
  const __m512i tens = _mm512_srli_epi16(_mm512_mullo_epi16(pairs, _mm512_set1_epi16(103)), 10);
  return _mm512_or_si512(
      tens, _mm512_slli_epi16(_mm512_sub_epi16(pairs, _mm512_mullo_epi16(tens, _mm512_set1_epi16(10))), 8));
}

// Each lane's word, read by itself: a gather is slower for eight words.
template <const auto& line, std::size_t g, std::size_t lane>
TX_VECTOR_CODE inline __m128i loadWord(const std::uint8_t* master1, const std::uint8_t* master2) {
  constexpr const Group& group = kGroups<line>[g];
  const std::uint8_t* record = (group.master2 >> lane & 1) != 0 ? master2 : master1;
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(record + group.wordStart[lane]));
}

template <const auto& line, std::size_t g, std::size_t first>
TX_VECTOR_CODE inline __m128i loadPair(const std::uint8_t* master1, const std::uint8_t* master2) {
  return _mm_unpacklo_epi64(loadWord<line, g, first>(master1, master2), loadWord<line, g, first + 1>(master1, master2));
}

template <const auto& line, std::size_t g>
TX_VECTOR_CODE inline __m512i loadWords(const std::uint8_t* master1, const std::uint8_t* master2) {
  const __m128i lanes01 = loadPair<line, g, 0>(master1, master2), lanes23 = loadPair<line, g, 2>(master1, master2);
  const __m128i lanes45 = loadPair<line, g, 4>(master1, master2), lanes67 = loadPair<line, g, 6>(master1, master2);
  const __m256i low = _mm256_inserti128_si256(_mm256_castsi128_si256(lanes01), lanes23, 1);
  const __m256i high = _mm256_inserti128_si256(_mm256_castsi128_si256(lanes45), lanes67, 1);
  return _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
}

// A group's values as their texts are written from them: |value| =
// whole + cents / 100 where `fast`, "0" where `zero`; the other lanes are
// left to the scalar writer.
struct Values {
  __m512i whole, cents;
  __mmask8 negative, zero, fast;
};

// Singles and doubles: the value m * 2^-shift with the 56-bit mantissa m,
// the common values as stored_form::writeWholeOrCents finds them.
template <const auto& line, std::size_t g>
TX_VECTOR_CODE inline Values storedValues(__m512i words) {
  constexpr const Group& group = kGroups<line>[g];
  const __m512i exponent = _mm512_srli_epi64(words, 56);
  const __m512i mantissa =
      _mm512_or_si512(_mm512_and_si512(words, _mm512_loadu_si512(group.mantissaMask.data())), all(1ull << 55));
  const __m512i shift = _mm512_sub_epi64(all(184), exponent);
  const __mmask8 negative = _mm512_test_epi64_mask(words, all(1ull << 55));
  __mmask8 zero = _mm512_cmpeq_epi64_mask(exponent, _mm512_setzero_si512());
  if constexpr (group.wholeSingles != 0) {
    const __mmask8 belowOne = negative | _mm512_cmple_epu64_mask(exponent, all(128));
    zero |= group.wholeSingles & belowOne;
  }
  // Shifts of 1 to 63 (of a single's 24-bit mantissa: 33 to 95 of the 56-bit one).
  __mmask8 fast = _mm512_cmple_epu64_mask(_mm512_sub_epi64(shift, all(1)), all(62));
  if constexpr (group.singles != 0) fast &= ~(group.singles & _mm512_cmplt_epu64_mask(shift, all(33)));
  // The whole part and the nearest number of hundredths, if near enough.
  __m512i whole = _mm512_srlv_epi64(mantissa, shift);
  const __m512i fraction = _mm512_and_si512(mantissa, _mm512_sub_epi64(_mm512_sllv_epi64(all(1), shift), all(1)));
  const __m512i hundredfold = _mm512_mullo_epi64(fraction, all(100));
  __m512i cents =
      _mm512_srli_epi64(_mm512_add_epi64(_mm512_srlv_epi64(hundredfold, _mm512_sub_epi64(shift, all(1))), all(1)), 1);
  const __m512i distance = _mm512_abs_epi64(_mm512_sub_epi64(hundredfold, _mm512_sllv_epi64(cents, shift)));
  __m512i tolerance = all(50);
  if constexpr (group.singles != 0) {
    const __m512i index = _mm512_sub_epi64(shift, all(32));
    const __m512i* table = reinterpret_cast<const __m512i*>(kSingleTolerance.data());
    const __m512i low = _mm512_permutex2var_epi64(_mm512_load_si512(table), index, _mm512_load_si512(table + 1));
    const __m512i high = _mm512_permutex2var_epi64(_mm512_load_si512(table + 2), index, _mm512_load_si512(table + 3));
    const __mmask8 upper = _mm512_test_epi64_mask(index, all(16));
    tolerance = _mm512_mask_mov_epi64(tolerance, group.singles, _mm512_mask_blend_epi64(upper, low, high));
  }
  fast &= _mm512_cmple_epu64_mask(distance, tolerance);
  const __mmask8 carry = _mm512_cmpeq_epi64_mask(cents, all(100));
  whole = _mm512_mask_add_epi64(whole, carry, whole, all(1));
  cents = _mm512_mask_mov_epi64(cents, carry, _mm512_setzero_si512());
  // At most 7 significant digits for a single, whole parts of 8 digits for a double.
  __m512i limit = all(100'000'000);
  if constexpr (group.singles != 0) {
    const __mmask8 whole7 = _mm512_cmpeq_epi64_mask(fraction, _mm512_setzero_si512());
    limit = _mm512_mask_mov_epi64(limit, group.singles, _mm512_mask_blend_epi64(whole7, all(100'000), all(10'000'000)));
  }
  fast &= _mm512_cmplt_epu64_mask(whole, limit);
  return {whole, cents, negative, zero, static_cast<__mmask8>(fast & ~zero)};
}

// Integers, every one of them.
TX_VECTOR_CODE inline Values integerValues(__m512i words) {
  const __m512i value = _mm512_srli_epi64(words, 48);
  const __mmask8 negative = _mm512_test_epi64_mask(words, all(1ull << 63));
  const __mmask8 zero = _mm512_cmpeq_epi64_mask(value, _mm512_setzero_si512());
  return {_mm512_mask_sub_epi64(value, negative, all(65536), value), _mm512_setzero_si512(), negative, zero,
          static_cast<__mmask8>(~zero)};
}

template <const auto& line, std::size_t g>
TX_VECTOR_CODE inline Values groupValues(__m512i words) {
  constexpr const Group& group = kGroups<line>[g];
  if constexpr (group.integers == group.lanes) {
    return integerValues(words);
  } else if constexpr (group.integers == 0) {
    return storedValues<line, g>(words);
  } else {
    const Values stored = storedValues<line, g>(words), integers = integerValues(words);
    const __mmask8 pick = group.integers;
    return {_mm512_mask_blend_epi64(pick, stored.whole, integers.whole),
            _mm512_mask_blend_epi64(pick, stored.cents, integers.cents),
            static_cast<__mmask8>((stored.negative & ~pick) | (integers.negative & pick)),
            static_cast<__mmask8>((stored.zero & ~pick) | (integers.zero & pick)),
            static_cast<__mmask8>((stored.fast & ~pick) | (integers.fast & pick))};
  }
}

template <const auto& line, std::size_t g, std::size_t N>
TX_VECTOR_CODE inline void convertGroup(__m512i words, Converted<N>& converted) {
  constexpr const Group& group = kGroups<line>[g];
  constexpr std::size_t at = g * kLanes;
  const auto [whole, cents, negative, zero, fast] = groupValues<line, g>(words);
  // The text: a sign, the whole part's digits without leading zeros, the
  // cents without trailing zeros, a comma; in two words, low and high.
  const __m512i values = eightDigitValues(whole);
  const __mmask8 noWhole = _mm512_cmpeq_epi64_mask(values, _mm512_setzero_si512());
  const __m512i lowestDigit = _mm512_and_si512(values, _mm512_sub_epi64(_mm512_setzero_si512(), values));
  const __m512i leadingZeroBits =
      _mm512_andnot_si512(all(7), _mm512_sub_epi64(all(63), _mm512_lzcnt_epi64(lowestDigit)));
  const __m512i digitCount = _mm512_maskz_sub_epi64(~noWhole, all(8), _mm512_srli_epi64(leadingZeroBits, 3));
  const __m512i digits = _mm512_srlv_epi64(_mm512_or_si512(values, all(0x3030303030303030)),
                                           _mm512_sub_epi64(all(64), _mm512_slli_epi64(digitCount, 3)));
  __m512i tail = all(',');
  __m512i tailLength = all(1);
  if constexpr (group.integers != group.lanes) {
    const __m512i tens = _mm512_srli_epi64(_mm512_mul_epu32(cents, all(103)), 10);
    const __m512i units = _mm512_sub_epi64(cents, _mm512_mul_epu32(tens, all(10)));
    const __m512i point = _mm512_or_si512(all('.'), _mm512_slli_epi64(_mm512_add_epi64(tens, all('0')), 8));
    const __mmask8 cent = _mm512_cmpneq_epi64_mask(cents, _mm512_setzero_si512());
    const __mmask8 tenths = cent & _mm512_cmpeq_epi64_mask(units, _mm512_setzero_si512());
    const __mmask8 hundredths = cent & ~tenths;
    tail = _mm512_mask_mov_epi64(tail, tenths, _mm512_or_si512(point, all(std::uint64_t{','} << 16)));
    tail = _mm512_mask_mov_epi64(
        tail, hundredths,
        _mm512_or_si512(point, _mm512_or_si512(_mm512_slli_epi64(_mm512_add_epi64(units, all('0')), 16),
                                               all(std::uint64_t{','} << 24))));
    tailLength = _mm512_mask_mov_epi64(_mm512_mask_mov_epi64(tailLength, tenths, all(3)), hundredths, all(4));
  }
  const __m512i sign = _mm512_maskz_mov_epi64(negative, all(1));
  const __m512i signBits = _mm512_slli_epi64(sign, 3);
  const __m512i tailBits = _mm512_slli_epi64(_mm512_add_epi64(sign, digitCount), 3);
  __m512i low = _mm512_or_si512(_mm512_maskz_mov_epi64(negative, all('-')), _mm512_sllv_epi64(digits, signBits));
  low = _mm512_or_si512(low, _mm512_sllv_epi64(tail, tailBits));
  __m512i high = _mm512_srlv_epi64(digits, _mm512_sub_epi64(all(64), signBits));
  high = _mm512_or_si512(high, _mm512_srlv_epi64(tail, _mm512_sub_epi64(all(64), tailBits)));
  high = _mm512_or_si512(high, _mm512_sllv_epi64(tail, _mm512_sub_epi64(tailBits, all(64))));
  __m512i length = _mm512_add_epi64(_mm512_add_epi64(sign, digitCount), tailLength);
  // Zero, and a whole amount below 1: "0".
  low = _mm512_mask_mov_epi64(low, zero, all('0' | ',' << 8));
  high = _mm512_maskz_mov_epi64(~zero, high);
  length = _mm512_mask_mov_epi64(length, zero, all(2));

  char* slots = converted.slots[at];
  _mm512_store_si512(slots, _mm512_permutex2var_epi64(low, _mm512_setr_epi64(0, 8, 1, 9, 2, 10, 3, 11), high));
  _mm512_store_si512(slots + 64, _mm512_permutex2var_epi64(low, _mm512_setr_epi64(4, 12, 5, 13, 6, 14, 7, 15), high));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(converted.lengths + at), _mm512_cvtepi64_epi8(length));
  converted.scalar |= std::uint64_t{static_cast<std::uint8_t>(group.lanes & ~(fast | zero))} << at;
}

// Item i of the line: a text, or a number from its slot or, when it was
// left to it, from the scalar writer.
template <const auto& line, std::size_t i, std::size_t N>
TX_VECTOR_CODE inline char* layOutItem(char* out, const std::uint8_t* const (&records)[2],
                                       const Converted<N>& converted) {
  constexpr LineItem item = line[i];
  if constexpr (item.write == Write::Text) {
    return line_items::writeItem<item>(out, records);
  } else {
    constexpr std::size_t number = kSlots<line>.of[i];
    if ((converted.scalar >> number & 1) != 0) [[unlikely]]
      return line_items::writeNumberItem(out, records[item.record] + item.offset, item.write, item.width);
    std::memcpy(out, converted.slots[number], 16);
    return out + converted.lengths[number];
  }
}

// A line with few numbers other than zero is quicker written by the scalar
// writer, which writes a zero at little cost: measured, it takes about as
// long as this one when 5 in 8 of the line's numbers are not zero.
template <const auto& line>
constexpr int kFewNumbers = static_cast<int>(kSlots<line>.numbers * 5 / 8);

// How many of the group's numbers are not zero. The conversion reads the
// words again: kept for it across the count, eight of them spill from the
// registers, which measured three times slower.
template <const auto& line, std::size_t g>
TX_VECTOR_CODE inline int nonZeroNumbers(records::AssetView asset) {
  constexpr const Group& group = kGroups<line>[g];
  const __m512i words = loadWords<line, g>(asset.master1(), asset.master2());
  return __builtin_popcount(_mm512_test_epi64_mask(words, _mm512_loadu_si512(group.valueBits.data())));
}

template <const auto& line, std::size_t... G>
TX_VECTOR_CODE inline bool hasManyNumbers(records::AssetView asset, std::index_sequence<G...>) {
  return (0 + ... + nonZeroNumbers<line, G>(asset)) >= kFewNumbers<line>;
}

template <const auto& line, std::size_t N, std::size_t... G>
TX_VECTOR_CODE inline void convertNumbers(records::AssetView asset, Converted<N>& converted,
                                          std::index_sequence<G...>) {
  ((convertGroup<line, G>(loadWords<line, G>(asset.master1(), asset.master2()), converted)), ...);
}

template <const auto& line, std::size_t N, std::size_t... I>
TX_VECTOR_CODE inline char* layOutItems(char* out, records::AssetView asset, const Converted<N>& converted,
                                        std::index_sequence<I...>) {
  const std::uint8_t* const records[2] = {asset.master1(), asset.master2()};
  ((out = layOutItem<line, I>(out, records, converted)), ...);
  return out;
}

template <const auto& line>
TX_VECTOR_CODE bool convertsNumbers(records::AssetView asset) {
  return hasManyNumbers<line>(asset, std::make_index_sequence<kGroups<line>.size()>());
}

template <const auto& line>
TX_VECTOR_CODE char* writeItems(char* out, records::AssetView asset) {
  static_assert(kWordsInRecords<line>);
  if (!convertsNumbers<line>(asset)) return writeScalarLineItems(out, asset);
  constexpr std::size_t groups = kGroups<line>.size();
  Converted<groups> converted;
  convertNumbers<line>(asset, converted, std::make_index_sequence<groups>());
  return layOutItems<line>(out, asset, converted, std::make_index_sequence<line.size()>());
}

}  // namespace

bool vectorLinesAvailable() {
  static const bool available = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512cd");
  return available;
}

TX_VECTOR_CODE bool vectorWriterConverts(records::AssetView asset) {
  return line_items::isShortLine(asset) ? convertsNumbers<line_items::kShort>(asset)
                                        : convertsNumbers<line_items::kStandard>(asset);
}

TX_VECTOR_CODE char* writeVectorLineItems(char* out, records::AssetView asset) {
  return line_items::isShortLine(asset) ? writeItems<line_items::kShort>(out, asset)
                                        : writeItems<line_items::kStandard>(out, asset);
}

}  // namespace tx::export_
#endif

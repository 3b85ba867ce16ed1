/*
 * Decides whether an asset meets a report's criteria, and derives from the same criteria the
 * ranges that let a pass skip records. The AssetSelection constructor parses each criterion once,
 * keeping its bounds both as text and as numbers, so that selects() only has to compare. The range
 * functions work apart from the class: prepareRanges() comes first, and clampRanges() then adjusts
 * its sorted result in place.
 */
#include "frame/asset_selection.h"

#include <algorithm>
#include <cstring>

#include "frame/array_sort.h"
#include "frame/function_library.h"
#include "frame/sequential_input.h"

namespace tx {

namespace {

using records::AssetView;
using records::Field;
namespace m1 = records::master1;

// The field each text kind compares, and how many of its characters.
struct TextKind {
  int kind;
  Field field;
  std::size_t characters;
};
// Kinds 2 to 4 are absent because holds() compares them as numbers, dates and periods, not as
// text.
constexpr TextKind kTextKinds[] = {
    {1, m1::classification, 1}, {5, m1::location, 6},    {6, m1::userField2, 10},  {7, m1::textField1, 12},
    {8, m1::textField2, 10},    {9, m1::textField4, 10}, {10, m1::userField1, 10},
};

bool between(std::string_view lower, std::string_view value, std::string_view upper) {
  return compareText(lower, value) <= 0 && compareText(value, upper) <= 0;
}

}  // namespace

int compareText(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  // memcmp orders bytes as unsigned, so codes above 127 come after the ASCII letters. "AB" and
  // "ABC" tie over two bytes, and the length then gives -1.
  if (int order = std::memcmp(a.data(), b.data(), common); order != 0) return order;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::vector<AssetNumberRange> prepareRanges(const std::vector<Criterion>& criteria) {
  std::vector<std::string> starts, ends;
  for (const Criterion& criterion : criteria) {
    if (criterion.kind != "02") continue;
    starts.push_back(criterion.lower);
    ends.push_back(criterion.upper);
  }
  const int count = static_cast<int>(starts.size());
  arraySort(1, count, std::span<std::string>(starts), {}, 0);
  arraySort(1, count, std::span<std::string>(ends), {}, 0);
  std::vector<AssetNumberRange> ranges;
  // Pairing the sorted lists keeps the numbers covered: 300-400 and 100-500 become 100-400 and
  // 300-500, together still 100-500.
  for (std::size_t k = 0; k < starts.size(); ++k) ranges.push_back({starts[k], ends[k]});
  return ranges;
}

void clampRanges(std::vector<AssetNumberRange>& ranges, const std::string& lowest, const std::string& highest) {
  for (AssetNumberRange& range : ranges) {
    if (!range.start.empty() && range.start[0] == '\0') range.start = lowest;
    // With highest "00250", an end of "00300" becomes "00250" while "00200" stays.
    if (range.end == "99999" || compareText(range.end, highest) > 0) range.end = highest;
    // An empty start passes the first test unchanged but sorts below any other text, so it is
    // raised to lowest here.
    if (compareText(range.start, lowest) < 0) range.start = lowest;
    if (textValue(range.start) > textValue(range.end)) break;
  }
}

AssetSelection::AssetSelection(const std::vector<Criterion>& criteria, int reportCode,
                               AssetNumberSource assetNumberSource)
    : exclusion_(reportCode == 6), assetNumberSource_(assetNumberSource) {
  for (const Criterion& criterion : criteria) {
    const double kind = textValue(criterion.kind);
    // A kind that is not a whole number from 1 to 10, such as 2.5 or 12, becomes 0. No test of
    // kind 0 holds, so one such criterion makes selects() turn down every asset.
    Test test{kind >= 1 && kind <= 10 && kind == static_cast<int>(kind) ? static_cast<int>(kind) : 0, criterion.lower,
              criterion.upper, textValue(criterion.lower), textValue(criterion.upper)};
    if (std::find(kinds_.begin(), kinds_.end(), test.kind) == kinds_.end()) kinds_.push_back(test.kind);
    tests_.push_back(std::move(test));
  }
}

bool AssetSelection::excluded(AssetView asset) const {
  const records::BookFields& book1 = records::book(1);
  return asset.text(m1::propertyClass) == "L" || asset.text(book1.method) == " " ||
         asset.number(book1.currentDepreciation) == 0 || asset.text(m1::statusCode) == "I";
}

bool AssetSelection::holds(const Test& test, AssetView asset) const {
  switch (test.kind) {
    case 2: {
      const Field number =
          assetNumberSource_ == AssetNumberSource::Master1 ? m1::assetNumber : records::master2::assetNumberCopy;
      const double a = digitFieldValue(asset.text(number));
      // A bound of 0 is open: with lower 0 and upper 500, number 20 passes and 501 does not.
      if (test.lowerValue == 0 && test.upperValue == 0) return true;
      if (test.lowerValue != 0 && a < test.lowerValue) return false;
      return test.upperValue == 0 || a <= test.upperValue;
    }
    case 3: {
      // The record's date and both bounds go through the same narrowing and conversion, so a date
      // equal to a bound is inside. The periods below are treated likewise.
      const float date = sortableDate(static_cast<float>(asset.number(m1::acquisitionDate)));
      return sortableDate(static_cast<float>(test.lowerValue)) <= date &&
             date <= sortableDate(static_cast<float>(test.upperValue));
    }
    case 4: {
      const float period = sortablePeriod(static_cast<std::int16_t>(asset.number(records::book(1).period)));
      return sortablePeriod(nearestInteger(test.lowerValue)) <= period &&
             period <= sortablePeriod(nearestInteger(test.upperValue));
    }
    default:
      // Only the field is cut to the kind's length. Bounds keep theirs, so an upper bound "AB"
      // does not take the value "ABC".
      for (const TextKind& text : kTextKinds)
        if (text.kind == test.kind)
          return between(test.lower, asset.text(text.field).substr(0, text.characters), test.upper);
      return false;  // a kind outside 1..10 never holds
  }
}

bool AssetSelection::selects(AssetView asset) const {
  if (exclusion_ && excluded(asset)) return false;
  // With no criteria there are no kinds to meet, and every asset that was not excluded is
  // selected.
  return std::all_of(kinds_.begin(), kinds_.end(), [&](int kind) {
    return std::any_of(tests_.begin(), tests_.end(),
                       [&](const Test& test) { return test.kind == kind && holds(test, asset); });
  });
}

}  // namespace tx

/*
 * Keeps a record number on the screen at little cost. A number in range is written straight into
 * six cells, and when it directly follows the last one shown, often only its final cell. A number
 * out of range goes through the console's masked printing instead.
 */
#include "frame/record_counter.h"

#include <string>

#include "frame/number_forms.h"

namespace tx {

namespace {
constexpr long kLargestShown = 99999;  // wider numbers overflow the mask
}  // namespace

CounterText counterText(long record) {
  CounterText text;
  text.fill(' ');
  int at = kCounterWidth - 1;
  int digits = 0;
  do {
    // The comma goes in before the fourth digit from the right: 12345 is stored as 5, 4, 3, comma,
    // 2, 1 and fills all six cells.
    if (digits++ == 3) text[static_cast<std::size_t>(at--)] = ',';
    text[static_cast<std::size_t>(at--)] = static_cast<char>('0' + record % 10);
    record /= 10;
  } while (record != 0);
  return text;
}

void RecordCounter::show(long record) {
  host::Screen& screen = console_.screen();
  if (record < 0 || record > kLargestShown) {
    console_.printAt(row_, column_, formatUsing("##,###", static_cast<long double>(record)));
    shown_ = -1;
    return;
  }
  const std::uint8_t attribute = console_.currentAttribute();
  const auto put = [&](int i) {
    screen.put(row_, column_ + i, host::Cell{static_cast<std::uint8_t>(text_[static_cast<std::size_t>(i)]), attribute});
  };
  char& last = text_[kCounterWidth - 1];
  // A last digit of 9 would carry, as 129 to 130 changes two cells, so then the whole text is
  // rebuilt.
  if (record == shown_ + 1 && last != '9' && screen.generation() == generation_ && attribute == attribute_) {
    ++last;  // nothing else changed the screen: only the last digit moves on
    put(kCounterWidth - 1);
  } else {
    text_ = counterText(record);
    for (int i = 0; i < kCounterWidth; ++i) put(i);
  }
  shown_ = record;
  attribute_ = attribute;
  generation_ = screen.generation();
  console_.locate(row_, column_ + kCounterWidth);
}

}  // namespace tx

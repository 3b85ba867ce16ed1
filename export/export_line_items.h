#pragma once
// The items of the export's two line shapes, in order, as the line writers
// take them: where each item's bytes are in the asset's records and how it
// is written. Fixed when the program is built.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <tuple>

#include "frame/records.h"

namespace tx::export_::line_items {

// How an item is written: a text in quotes at full width, a stored number
// in the export number form, or a single written as 0 when it is below 1
// (the standard line's amount D).
enum class Write : std::uint8_t { Text, Single, Double, Integer, WholeSingle };

struct LineItem {
  std::uint8_t record;  // 0: master 1, 1: master 2
  std::uint8_t width;
  std::uint16_t offset;
  Write write;

  constexpr bool isNumber() const { return write != Write::Text; }
};

namespace shape {

using records::Encoding;
using records::Field;
namespace m1 = records::master1;
namespace m2 = records::master2;

// Two-digit per-book texts and recovery periods are written as text,
// whatever they hold.
constexpr LineItem text(Field f) {
  return {static_cast<std::uint8_t>(f.record == records::Record::Master2), f.width, f.offset, Write::Text};
}
constexpr LineItem number(Field f) {
  LineItem item = text(f);
  item.write = f.encoding == Encoding::Single   ? Write::Single
               : f.encoding == Encoding::Double ? Write::Double
                                                : Write::Integer;
  return item;
}
constexpr LineItem wholeAmount(Field f) {
  LineItem item = text(f);
  item.write = Write::WholeSingle;
  return item;
}

// clang-format off
constexpr std::array kStandardHeader = {
    text(m1::assetNumber),     text(m1::statusCode),      text(m1::classification), text(m1::propertyClass),
    text(m1::description),     text(m1::location),        text(m1::userField2),     number(m1::acquisitionDate),
    number(m2::amountL),       text(m1::creditBasisFlag), number(m2::amountM),      number(m1::investmentTaxCredit),
    number(m1::amountP),       text(m1::textField1),      text(m1::textField2),     text(m1::textField3),
    wholeAmount(m1::amountD),  number(m1::disposalDate),  text(m1::disposalCode),   text(m1::userField1),
    text(m1::textField4),      number(m1::salesPrice),    text(m2::codeN),          text(m1::codeG),
    text(m2::textH),           text(m2::textI),           text(m2::textJ),          text(m2::textK),
};

constexpr std::array kShortLine = {
    text(m1::assetNumber),     text(m1::statusCode),          text(m1::classification), text(m1::propertyClass),
    text(m1::description),     text(m1::location),            text(m1::userField2),     number(m1::acquisitionDate),
    text(m1::creditBasisFlag), number(m1::investmentTaxCredit), number(m1::amountP),    text(m1::textField1),
    text(m1::textField2),      text(m1::textField3),          number(m1::amountD),      number(m1::disposalDate),
    text(m1::disposalCode),    text(m1::userField1),          text(m1::textField4),     number(m1::salesPrice),
    number(m1::leaseAmount2),  number(m1::leaseInteger),      text(m1::leaseCode),      text(m2::textH),
    text(m2::textI),           text(m2::textJ),               text(m2::textK),
};

using BookItems = std::array<LineItem, 15>;

constexpr BookItems bookItems(const records::BookFields& b) {
  return {number(b.cost),        text(b.method),      number(b.integerA),   text(b.listedPropertyCode),
          number(b.section179Expense), text(b.recoveryPeriod), text(b.twoDigitText), number(b.array2),
          number(b.currentDepreciation), number(b.amountB), number(b.array3),  number(b.amountC),
          number(b.period),      number(b.integerB),  number(b.array1)};
}
// clang-format on

// The standard line is its header followed by the five books.
constexpr std::size_t kStandardItems = kStandardHeader.size() + records::kBooks * std::tuple_size_v<BookItems>;

constexpr std::array<LineItem, kStandardItems> standardLine() {
  std::array<LineItem, kStandardItems> line{};
  std::size_t n = 0;
  for (const LineItem& item : kStandardHeader) line[n++] = item;
  for (const records::BookFields& book : records::kBookFields)
    for (const LineItem& item : bookItems(book)) line[n++] = item;
  return line;
}

}  // namespace shape

// Leased property (class "L") gets the short line, every other asset the
// standard line.
inline constexpr std::array kStandard = shape::standardLine();
inline constexpr std::array kShort = shape::kShortLine;
static_assert(kStandard.size() == 103 && kShort.size() == 27);

inline bool isShortLine(records::AssetView asset) { return asset.master1()[shape::m1::propertyClass.offset] == 'L'; }

}  // namespace tx::export_::line_items

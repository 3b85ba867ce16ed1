#include "export/export_line.h"

#include <array>
#include <cstring>

#include "frame/mbf.h"
#include "frame/number_forms.h"

namespace tx::ascii {

namespace {

using records::Encoding;
using records::Field;
namespace m1 = records::master1;
namespace m2 = records::master2;

// Items of one line shape, in order. Two-digit per-book texts and recovery
// periods are written as text, whatever they hold.
enum class Item : std::uint8_t { Text, Number };

struct LineItem {
  Field field;
  Item item;
};

constexpr LineItem text(Field f) { return {f, Item::Text}; }
constexpr LineItem number(Field f) { return {f, Item::Number}; }

constexpr std::array kStandardHeader = {
    text(m1::assetNumber),     text(m1::statusCode),      text(m1::classification), text(m1::propertyClass),
    text(m1::description),     text(m1::location),        text(m1::userField2),     number(m1::acquisitionDate),
    number(m2::amountL),       text(m1::creditBasisFlag), number(m2::amountM),      number(m1::investmentTaxCredit),
    number(m1::amountP),       text(m1::textField1),      text(m1::textField2),     text(m1::textField3),
    number(m1::amountD),       number(m1::disposalDate),  text(m1::disposalCode),   text(m1::userField1),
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

BookItems bookItems(const records::BookFields& b) {
  return {number(b.cost),        text(b.method),      number(b.integerA),   text(b.listedPropertyCode),
          number(b.section179Expense), text(b.recoveryPeriod), text(b.twoDigitText), number(b.array2),
          number(b.currentDepreciation), number(b.amountB), number(b.array3),  number(b.amountC),
          number(b.period),      number(b.integerB),  number(b.array1)};
}

// Items 29 to 103 of the standard line: the five books.
const std::array<BookItems, records::kBooks>& allBookItems() {
  static const std::array<BookItems, records::kBooks> items = {bookItems(records::book(1)), bookItems(records::book(2)),
                                                              bookItems(records::book(3)), bookItems(records::book(4)),
                                                              bookItems(records::book(5))};
  return items;
}

// Items are written into a buffer known to be large enough: the standard
// line needs well under kExportLineRoom bytes, whatever the records hold
// (40 texts of at most 25 bytes, 63 numbers of at most kExportNumberRoom).
static_assert(40 * 27 + 63 * (kExportNumberRoom + 1) + 2 < kExportLineRoom);

char* writeItem(char* out, const records::AssetRecords& asset, const LineItem& item) {
  const std::uint8_t* bytes = asset.at(item.field);
  if (item.item == Item::Text) {
    *out++ = '"';
    std::memcpy(out, bytes, item.field.width);
    out += item.field.width;
    *out++ = '"';
    return out;
  }
  switch (item.field.encoding) {
    case Encoding::Single: return writeStoredExportNumber(out, bytes, Precision::Single);
    case Encoding::Double: return writeStoredExportNumber(out, bytes, Precision::Double);
    case Encoding::Integer: return writeExportNumber(out, mbf::decodeInteger(bytes));
    case Encoding::Text:
    case Encoding::Digits: break;  // never numbers on these lines
  }
  return out;
}

template <class Items>
char* writeItems(char* out, const records::AssetRecords& asset, const Items& items, bool& first) {
  for (const LineItem& item : items) {
    if (!first) *out++ = ',';
    first = false;
    out = writeItem(out, asset, item);
  }
  return out;
}

}  // namespace

std::string_view writeExportLine(ExportLineBuffer& buffer, records::AssetRecords& asset) {
  char* end = buffer.data();
  bool first = true;
  if (asset.text(m1::propertyClass) == "L") {
    end = writeItems(end, asset, kShortLine, first);
  } else {
    if (mbf::decodeSingle(asset.at(m1::amountD)) < 1) {
      auto zero = mbf::encodeSingle(0);
      std::copy(zero.begin(), zero.end(), asset.master1.begin() + m1::amountD.offset);
    }
    end = writeItems(end, asset, kStandardHeader, first);
    for (const BookItems& items : allBookItems()) end = writeItems(end, asset, items, first);
  }
  *end++ = '\r';
  *end++ = '\n';
  return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

}  // namespace tx::ascii

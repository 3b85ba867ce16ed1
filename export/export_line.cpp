#include "export/export_line.h"

#include <array>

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

std::array<LineItem, 15> bookItems(const records::BookFields& b) {
  return {number(b.cost),        text(b.method),      number(b.integerA),   text(b.listedPropertyCode),
          number(b.section179Expense), text(b.recoveryPeriod), text(b.twoDigitText), number(b.array2),
          number(b.currentDepreciation), number(b.amountB), number(b.array3),  number(b.amountC),
          number(b.period),      number(b.integerB),  number(b.array1)};
}

void appendItem(std::string& out, const records::AssetRecords& asset, const LineItem& item) {
  const std::uint8_t* bytes = asset.at(item.field);
  if (item.item == Item::Text) {
    out += '"';
    out.append(reinterpret_cast<const char*>(bytes), item.field.width);
    out += '"';
    return;
  }
  switch (item.field.encoding) {
    case Encoding::Single: appendExportNumber(out, mbf::decodeSingle(bytes), Precision::Single); break;
    case Encoding::Double: appendExportNumber(out, mbf::decodeDouble(bytes), Precision::Double); break;
    case Encoding::Integer: appendExportNumber(out, mbf::decodeInteger(bytes)); break;
    case Encoding::Text:
    case Encoding::Digits: break;  // never numbers on these lines
  }
}

template <class Items>
void appendItems(std::string& out, const records::AssetRecords& asset, const Items& items, bool& first) {
  for (const LineItem& item : items) {
    if (!first) out += ',';
    first = false;
    appendItem(out, asset, item);
  }
}

}  // namespace

void appendExportLine(std::string& out, records::AssetRecords& asset) {
  bool first = true;
  if (asset.text(m1::propertyClass) == "L") {
    appendItems(out, asset, kShortLine, first);
  } else {
    if (mbf::decodeSingle(asset.at(m1::amountD)) < 1) {
      auto zero = mbf::encodeSingle(0);
      std::copy(zero.begin(), zero.end(), asset.master1.begin() + m1::amountD.offset);
    }
    appendItems(out, asset, kStandardHeader, first);
    for (int k = 1; k <= records::kBooks; ++k) appendItems(out, asset, bookItems(records::book(k)), first);
  }
  out += "\r\n";
}

}  // namespace tx::ascii

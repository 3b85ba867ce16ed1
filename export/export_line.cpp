#include "export/export_line.h"

#include <array>
#include <cstring>
#include <span>
#include <tuple>

#include "frame/mbf.h"
#include "frame/stored_number_form.h"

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

// clang-format off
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
// clang-format on

// An item as the writer walks it: where its bytes are and how it is written.
enum class Write : std::uint8_t {
  Text,      // quoted, copied exactly
  WideText,  // quoted; far enough from the record end to be copied as 32 bytes
  Single,
  Double,
  Integer,
};

struct FlatItem {
  std::uint8_t record;  // 0: master 1, 1: master 2
  std::uint8_t width;
  std::uint16_t offset;
  Write write;
};

constexpr std::size_t kWideCopy = 32;  // more than any text field's width

FlatItem flatten(const LineItem& item) {
  const Field& f = item.field;
  const std::size_t length = f.record == records::Record::Master2 ? records::kMaster2Length : records::kMaster1Length;
  Write write = Write::Integer;
  if (item.item == Item::Text) write = f.offset + kWideCopy <= length ? Write::WideText : Write::Text;
  else if (f.encoding == Encoding::Single) write = Write::Single;
  else if (f.encoding == Encoding::Double) write = Write::Double;
  return {static_cast<std::uint8_t>(f.record == records::Record::Master2), f.width, f.offset, write};
}

// The items of a line shape in order: the standard line is its header
// followed by the five books.
template <std::size_t N>
using FlatLine = std::array<FlatItem, N>;

template <std::size_t N>
FlatLine<N> flatLine(std::span<const LineItem> header, bool withBooks) {
  FlatLine<N> line{};
  std::size_t n = 0;
  for (const LineItem& item : header) line[n++] = flatten(item);
  for (int k = 1; withBooks && k <= records::kBooks; ++k)
    for (const LineItem& item : bookItems(records::book(k))) line[n++] = flatten(item);
  return line;
}

constexpr std::size_t kStandardItems = kStandardHeader.size() + records::kBooks * std::tuple_size_v<BookItems>;
static_assert(kStandardItems == 103 && kShortLine.size() == 27);
const FlatLine<kStandardItems> kStandard = flatLine<kStandardItems>(kStandardHeader, true);
const FlatLine<kShortLine.size()> kShort = flatLine<kShortLine.size()>(kShortLine, false);

// Items are written into a buffer known to be large enough: the standard
// line needs well under kExportLineRoom bytes, whatever the records hold
// (40 texts of at most 25 bytes, 63 numbers of at most kExportNumberRoom,
// each with its comma), with room left for the wide copies past an item's end.
static_assert(40 * 28 + 63 * (kExportNumberRoom + 1) + 1 + kWideCopy < kExportLineRoom);

// Every item followed by a comma.
template <std::size_t N>
char* writeItems(char* out, const records::AssetRecords& asset, const FlatLine<N>& line) {
  const std::uint8_t* records[2] = {asset.master1.data(), asset.master2.data()};
  for (const FlatItem& item : line) {
    const std::uint8_t* bytes = records[item.record] + item.offset;
    switch (item.write) {
      case Write::Text:
      case Write::WideText:
        *out = '"';
        if (item.write == Write::WideText) std::memcpy(out + 1, bytes, kWideCopy);
        else std::memcpy(out + 1, bytes, item.width);
        out += item.width + 1;
        *out++ = '"';
        break;
      case Write::Single: out = writeStoredNumber<Precision::Single>(out, bytes); break;
      case Write::Double: out = writeStoredNumber<Precision::Double>(out, bytes); break;
      case Write::Integer: out = writeIntegerNumber(out, mbf::decodeInteger(bytes)); break;
    }
    *out++ = ',';
  }
  return out;
}

}  // namespace

char* writeExportLine(char* out, records::AssetRecords& asset) {
  char* end = out;
  if (asset.text(m1::propertyClass) == "L") {
    end = writeItems(end, asset, kShort);
  } else {
    if (mbf::decodeSingle(asset.at(m1::amountD)) < 1) {
      auto zero = mbf::encodeSingle(0);
      std::copy(zero.begin(), zero.end(), asset.master1.begin() + m1::amountD.offset);
    }
    end = writeItems(end, asset, kStandard);
  }
  end[-1] = '\r';  // in place of the comma after the last item
  *end++ = '\n';
  return end;
}

}  // namespace tx::ascii

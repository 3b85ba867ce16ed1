#include "export/export_line.h"

#include <array>
#include <cstring>
#include <span>
#include <tuple>
#include <utility>

#include "export/stored_number_form.h"

namespace tx::export_ {

namespace {

using records::Encoding;
using records::Field;
namespace m1 = records::master1;
namespace m2 = records::master2;

// Items of one line shape, in order. Two-digit per-book texts and recovery
// periods are written as text, whatever they hold; a whole amount is a
// single written as 0 when it is below 1 (the standard line's amount D).
enum class Item : std::uint8_t { Text, Number, WholeAmount };

struct LineItem {
  Field field;
  Item item;
};

constexpr LineItem text(Field f) { return {f, Item::Text}; }
constexpr LineItem number(Field f) { return {f, Item::Number}; }
constexpr LineItem wholeAmount(Field f) { return {f, Item::WholeAmount}; }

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

// An item as the writer takes it: where its bytes are and how they are written.
enum class Write : std::uint8_t { Text, Single, Double, Integer, WholeSingle };

struct FlatItem {
  std::uint8_t record;  // 0: master 1, 1: master 2
  std::uint8_t width;
  std::uint16_t offset;
  Write write;
};

constexpr FlatItem flatten(const LineItem& item) {
  const Field& f = item.field;
  Write write = Write::Integer;
  if (item.item == Item::Text) write = Write::Text;
  else if (item.item == Item::WholeAmount) write = Write::WholeSingle;
  else if (f.encoding == Encoding::Single) write = Write::Single;
  else if (f.encoding == Encoding::Double) write = Write::Double;
  return {static_cast<std::uint8_t>(f.record == records::Record::Master2), f.width, f.offset, write};
}

// The items of a line shape in order: the standard line is its header
// followed by the five books.
template <std::size_t N>
constexpr std::array<FlatItem, N> flatLine(std::span<const LineItem> header, bool withBooks) {
  std::array<FlatItem, N> line{};
  std::size_t n = 0;
  for (const LineItem& item : header) line[n++] = flatten(item);
  for (std::size_t k = 0; withBooks && k < records::kBookFields.size(); ++k)
    for (const LineItem& item : bookItems(records::kBookFields[k])) line[n++] = flatten(item);
  return line;
}

constexpr std::size_t kStandardItems = kStandardHeader.size() + records::kBooks * std::tuple_size_v<BookItems>;
static_assert(kStandardItems == 103 && kShortLine.size() == 27);
constexpr std::array kStandard = flatLine<kStandardItems>(kStandardHeader, true);
constexpr std::array kShort = flatLine<kShortLine.size()>(kShortLine, false);

// Items are written into a buffer known to be large enough: the standard
// line needs well under kExportLineRoom bytes, whatever the records hold
// (40 texts of at most 25 bytes, 63 numbers of at most kExportNumberRoom,
// each with its comma).
static_assert(40 * 28 + 63 * (kExportNumberRoom + 1) + 1 < kExportLineRoom);

// A single below 1 (zero, a fraction, a negative value) by its bytes: the
// sign bit, or an exponent byte of at most 128 (the value m * 2^(x - 152)
// with a 24-bit mantissa m is at least 1 from x = 129 on).
bool singleBelowOne(const std::uint8_t* stored) { return (stored[2] & 0x80) != 0 || stored[3] <= 128; }

// One item and its comma. Every item of a line is written by code of its
// own, with its place and width fixed when the program is built: no
// decision per item but the ones its value makes.
template <FlatItem item>
char* writeItem(char* out, const std::uint8_t* const (&records)[2]) {
  const std::uint8_t* bytes = records[item.record] + item.offset;
  if constexpr (item.write == Write::Text) {
    out[0] = '"';
    std::memcpy(out + 1, bytes, item.width);
    out[item.width + 1] = '"';
    out += item.width + 2;
  } else if constexpr (item.write == Write::Integer) {
    std::int16_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    out = writeIntegerNumber(out, value);
  } else if constexpr (item.write == Write::WholeSingle) {
    if (singleBelowOne(bytes)) *out++ = '0';
    else out = writeNonZeroStoredNumber<Precision::Single>(out, bytes);
  } else {
    // Most amounts are zero (an exponent byte of 0): written here, without a call.
    constexpr Precision precision = item.write == Write::Single ? Precision::Single : Precision::Double;
    if (bytes[item.width - 1] == 0) *out++ = '0';
    else out = writeNonZeroStoredNumber<precision>(out, bytes);
  }
  *out = ',';
  return out + 1;
}

// Flattened: the number forms too are written in place at each item, so
// that the work of neighbouring items overlaps.
template <const auto& line, std::size_t... I>
[[gnu::flatten]] char* writeItems(char* out, records::AssetView asset, std::index_sequence<I...>) {
  const std::uint8_t* const records[2] = {asset.master1(), asset.master2()};
  ((out = writeItem<line[I]>(out, records)), ...);
  return out;
}

template <const auto& line>
char* writeItems(char* out, records::AssetView asset) {
  return writeItems<line>(out, asset, std::make_index_sequence<line.size()>());
}

}  // namespace

char* writeExportLine(char* out, records::AssetView asset) {
  const bool leased = asset.master1()[m1::propertyClass.offset] == 'L';
  char* end = leased ? writeItems<kShort>(out, asset) : writeItems<kStandard>(out, asset);
  end[-1] = '\r';  // in place of the comma after the last item
  *end++ = '\n';
  return end;
}

}  // namespace tx::export_

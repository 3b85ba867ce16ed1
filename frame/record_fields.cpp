#include "frame/record_fields.h"

#include <array>
#include <deque>
#include <string>

namespace tx::records {

namespace {

// Offsets of the book block fields relative to the block start. The long
// form has two gaps that are never read.
struct BlockLayout {
  std::uint16_t method, integerA, listedCode, section179, recoveryPeriod, currentDepreciation, amountB, amountC,
      integerB;
};
constexpr BlockLayout kShortBlock{0, 1, 3, 4, 8, 10, 18, 26, 34};
constexpr BlockLayout kLongBlock{0, 1, 3, 5, 13, 15, 23, 31, 39};

struct BookPlace {
  Record record;  // where cost, block and period are
  std::uint16_t cost, block, period;
  const BlockLayout& layout;
};
constexpr std::array<BookPlace, kBooks> kBookPlaces = {{
    {Record::Master1, 61, 77, 306, kShortBlock},
    {Record::Master1, 69, 113, 308, kShortBlock},
    {Record::Master1, 312, 149, 310, kShortBlock},
    {Record::Master2, 212, 28, 228, kLongBlock},
    {Record::Master2, 220, 69, 230, kLongBlock},
}};

BookFields makeBook(int index) {
  const BookPlace& p = kBookPlaces[static_cast<std::size_t>(index)];
  auto at = [&](std::uint16_t relative, std::uint8_t width, Encoding encoding) {
    return Field{p.record, static_cast<std::uint16_t>(p.block + relative), width, encoding};
  };
  auto perBook = [&](std::uint16_t base, std::uint8_t width, Encoding encoding) {
    return Field{Record::Master2, static_cast<std::uint16_t>(base + width * index), width, encoding};
  };
  return BookFields{
      Field{p.record, p.cost, 8, Encoding::Double},
      at(p.layout.method, 1, Encoding::Text),
      at(p.layout.integerA, 2, Encoding::Integer),
      at(p.layout.listedCode, 1, Encoding::Text),
      at(p.layout.section179, 4, Encoding::Single),
      at(p.layout.recoveryPeriod, 2, Encoding::Digits),
      at(p.layout.currentDepreciation, 8, Encoding::Double),
      at(p.layout.amountB, 8, Encoding::Double),
      at(p.layout.amountC, 8, Encoding::Double),
      at(p.layout.integerB, 2, Encoding::Integer),
      Field{p.record, p.period, 2, Encoding::Integer},
      perBook(158, 2, Encoding::Digits),
      perBook(118, 8, Encoding::Double),
      perBook(168, 8, Encoding::Double),
      perBook(233, 8, Encoding::Double),
  };
}

const std::array<BookFields, kBooks>& books() {
  static const std::array<BookFields, kBooks> table = {makeBook(0), makeBook(1), makeBook(2), makeBook(3), makeBook(4)};
  return table;
}

std::vector<NamedField> buildAssetNames() {
  static std::deque<std::string> storage;  // keeps the generated book field names alive
  std::vector<NamedField> names = {
      {"assetNumber", master1::assetNumber},
      {"classification", master1::classification},
      {"description", master1::description},
      {"location", master1::location},
      {"userField2", master1::userField2},
      {"acquisitionDate", master1::acquisitionDate},
      {"investmentTaxCredit", master1::investmentTaxCredit},
      {"amountP", master1::amountP},
      {"textField1", master1::textField1},
      {"textField2", master1::textField2},
      {"textField3", master1::textField3},
      {"amountD", master1::amountD},
      {"disposalDate", master1::disposalDate},
      {"disposalCode", master1::disposalCode},
      {"salesPrice", master1::salesPrice},
      {"leaseAmount2", master1::leaseAmount2},
      {"leaseInteger", master1::leaseInteger},
      {"statusCode", master1::statusCode},
      {"propertyClass", master1::propertyClass},
      {"creditBasisFlag", master1::creditBasisFlag},
      {"leaseCode", master1::leaseCode},
      {"userField1", master1::userField1},
      {"textField4", master1::textField4},
      {"codeG", master1::codeG},
      {"assetNumberCopy", master2::assetNumberCopy},
      {"textH", master2::textH},
      {"textI", master2::textI},
      {"textJ", master2::textJ},
      {"textK", master2::textK},
      {"amountL", master2::amountL},
      {"amountM", master2::amountM},
      {"codeN", master2::codeN},
  };
  for (int k = 1; k <= kBooks; ++k) {
    const BookFields& b = book(k);
    const std::pair<const char*, Field> parts[] = {
        {"cost", b.cost},
        {"method", b.method},
        {"integerA", b.integerA},
        {"listedPropertyCode", b.listedPropertyCode},
        {"section179Expense", b.section179Expense},
        {"recoveryPeriod", b.recoveryPeriod},
        {"currentDepreciation", b.currentDepreciation},
        {"amountB", b.amountB},
        {"amountC", b.amountC},
        {"integerB", b.integerB},
        {"period", b.period},
        {"twoDigitText", b.twoDigitText},
        {"array1", b.array1},
        {"array2", b.array2},
        {"array3", b.array3},
    };
    for (const auto& [part, field] : parts) {
      storage.push_back("book" + std::to_string(k) + "." + part);
      names.push_back({storage.back(), field});
    }
  }
  return names;
}

}  // namespace

const BookFields& book(int number) { return books().at(static_cast<std::size_t>(number - 1)); }

std::span<const NamedField> assetFieldNames() {
  static const std::vector<NamedField> names = buildAssetNames();
  return names;
}

std::span<const NamedField> companyFieldNames() {
  static const std::vector<NamedField> names = {
      {"name", company::name},
      {"highestAssetNumber", company::highestAssetNumber},
      {"lowestAssetNumber", company::lowestAssetNumber},
      {"yearEndMonth", company::yearEndMonth},
      {"conversionFlag", company::conversionFlag},
      {"wholeDollarFlag", company::wholeDollarFlag},
      {"userField1Caption", company::userField1Caption},
      {"userField2Caption", company::userField2Caption},
      {"book4Name", company::book4Name},
      {"book5Name", company::book5Name},
      {"book1InUse", company::bookInUse(1)},
      {"book2InUse", company::bookInUse(2)},
      {"book3InUse", company::bookInUse(3)},
      {"book4InUse", company::bookInUse(4)},
      {"book5InUse", company::bookInUse(5)},
  };
  return names;
}

}  // namespace tx::records

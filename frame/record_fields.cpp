/*
 * Gives the record layouts a run-time face: a book's fields by its number, and tables that pair
 * each listed field with a name. The asset table joins a fixed list for the two master records
 * with names generated for the books; the company table is a plain list. Both tables are built on
 * the first call and then shared by later callers, who get a view and not a copy. A field added to
 * the layouts gets a name only when it is also entered here.
 */
#include "frame/record_fields.h"

#include <array>
#include <deque>
#include <string>

namespace tx::records {

namespace {

// Gives 107 entries: 32 written out, then 15 for each of the five books in book order.
std::vector<NamedField> buildAssetNames() {
  // A deque leaves its elements in place as it grows at the end. In a vector the strings would
  // move, and the views already handed to the names would dangle, above all for short strings that
  // hold their characters inside the object.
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
    // The same part names serve every book, though the fields behind them differ: "book1.cost" is
    // at offset 61 of master 1, "book4.cost" at offset 212 of master 2.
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
      // The view must be taken from the stored string, not from the temporary it was built from.
      names.push_back({storage.back(), field});
    }
  }
  return names;
}

}  // namespace

// Book 4 is element 3. Number 0 wraps round to a huge index, so like 6 it makes at() throw
// std::out_of_range.
const BookFields& book(int number) { return kBookFields.at(static_cast<std::size_t>(number - 1)); }

std::span<const NamedField> assetFieldNames() {
  // Being static, the table outlives every span returned, so callers may keep the span and the
  // names in it.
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

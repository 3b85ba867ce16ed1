#pragma once
// The byte layouts of the company, asset master 1 and asset master 2
// records: every field the modules use, by name, with its offset, width and
// encoding. Records are read whole; fields are decoded on demand.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tx::records {

inline constexpr std::size_t kCompanyLength = 256;
inline constexpr std::size_t kMaster1Length = 320;
inline constexpr std::size_t kMaster2Length = 400;

enum class Record : std::uint8_t { Company, Master1, Master2 };

// Text: blank-padded bytes. Digits: decimal text (blanks give 0). Single and
// Double: 4- and 8-byte MBF (dates are singles MMDDYY). Integer: 16-bit.
enum class Encoding : std::uint8_t { Text, Digits, Single, Double, Integer };

struct Field {
  Record record;
  std::uint16_t offset;
  std::uint8_t width;
  Encoding encoding;
};

namespace company {
inline constexpr Field name{Record::Company, 0, 30, Encoding::Text};
inline constexpr Field highestAssetNumber{Record::Company, 30, 5, Encoding::Digits};
inline constexpr Field lowestAssetNumber{Record::Company, 35, 5, Encoding::Digits};
inline constexpr Field yearEndMonth{Record::Company, 40, 2, Encoding::Digits};
inline constexpr Field conversionFlag{Record::Company, 42, 1, Encoding::Text};
inline constexpr Field wholeDollarFlag{Record::Company, 43, 1, Encoding::Text};
inline constexpr Field userField1Caption{Record::Company, 44, 10, Encoding::Text};
inline constexpr Field userField2Caption{Record::Company, 104, 9, Encoding::Text};
inline constexpr Field book4Name{Record::Company, 157, 7, Encoding::Text};
inline constexpr Field book5Name{Record::Company, 164, 7, Encoding::Text};
// Book k in use ("Y"): offset 218 + k.
constexpr Field bookInUse(int book) {
  return Field{Record::Company, static_cast<std::uint16_t>(218 + book), 1, Encoding::Text};
}
}  // namespace company

namespace master1 {
inline constexpr Field assetNumber{Record::Master1, 0, 5, Encoding::Digits};
inline constexpr Field classification{Record::Master1, 5, 1, Encoding::Text};
inline constexpr Field description{Record::Master1, 6, 25, Encoding::Text};
inline constexpr Field location{Record::Master1, 31, 6, Encoding::Text};
inline constexpr Field userField2{Record::Master1, 37, 20, Encoding::Text};
inline constexpr Field acquisitionDate{Record::Master1, 57, 4, Encoding::Single};
inline constexpr Field investmentTaxCredit{Record::Master1, 185, 8, Encoding::Double};
inline constexpr Field amountP{Record::Master1, 193, 8, Encoding::Double};
inline constexpr Field textField1{Record::Master1, 201, 12, Encoding::Text};
inline constexpr Field textField2{Record::Master1, 213, 25, Encoding::Text};
inline constexpr Field textField3{Record::Master1, 238, 20, Encoding::Text};
inline constexpr Field amountD{Record::Master1, 258, 4, Encoding::Single};
inline constexpr Field disposalDate{Record::Master1, 262, 4, Encoding::Single};
inline constexpr Field disposalCode{Record::Master1, 266, 1, Encoding::Text};
inline constexpr Field salesPrice{Record::Master1, 267, 8, Encoding::Double};
inline constexpr Field leaseAmount2{Record::Master1, 275, 4, Encoding::Single};
inline constexpr Field leaseInteger{Record::Master1, 279, 2, Encoding::Integer};
inline constexpr Field statusCode{Record::Master1, 281, 1, Encoding::Text};
inline constexpr Field propertyClass{Record::Master1, 282, 1, Encoding::Text};
inline constexpr Field creditBasisFlag{Record::Master1, 283, 1, Encoding::Text};
inline constexpr Field leaseCode{Record::Master1, 284, 1, Encoding::Text};
inline constexpr Field userField1{Record::Master1, 285, 10, Encoding::Text};
inline constexpr Field textField4{Record::Master1, 295, 10, Encoding::Text};
inline constexpr Field codeG{Record::Master1, 305, 1, Encoding::Text};
}  // namespace master1

namespace master2 {
inline constexpr Field assetNumberCopy{Record::Master2, 0, 5, Encoding::Digits};
inline constexpr Field textH{Record::Master2, 5, 2, Encoding::Text};
inline constexpr Field textI{Record::Master2, 7, 8, Encoding::Text};
inline constexpr Field textJ{Record::Master2, 15, 3, Encoding::Text};
inline constexpr Field textK{Record::Master2, 18, 10, Encoding::Text};
inline constexpr Field amountL{Record::Master2, 110, 8, Encoding::Double};
inline constexpr Field amountM{Record::Master2, 208, 4, Encoding::Single};
inline constexpr Field codeN{Record::Master2, 275, 1, Encoding::Text};
}  // namespace master2

// The fields of one depreciation book. Books 1-3 keep their cost, block
// (short form) and period in master 1, books 4-5 in master 2 (long form);
// the per-book arrays of every book are in master 2.
struct BookFields {
  Field cost;
  Field method;  // depreciation method code
  Field integerA;
  Field listedPropertyCode;
  Field section179Expense;
  Field recoveryPeriod;  // years, two digits
  Field currentDepreciation;
  Field amountB;
  Field amountC;
  Field integerB;
  Field period;        // MMYY
  Field twoDigitText;  // per-book two-digit text
  Field array1;
  Field array2;
  Field array3;
};

inline constexpr int kBooks = 5;

namespace book_layout {

// Offsets of the book block fields relative to the block start. The long
// form has two gaps that are never read.
struct BlockLayout {
  std::uint16_t method, integerA, listedCode, section179, recoveryPeriod, currentDepreciation, amountB, amountC,
      integerB;
};
inline constexpr BlockLayout kShortBlock{0, 1, 3, 4, 8, 10, 18, 26, 34};
inline constexpr BlockLayout kLongBlock{0, 1, 3, 5, 13, 15, 23, 31, 39};

struct BookPlace {
  Record record;  // where cost, block and period are
  std::uint16_t cost, block, period;
  BlockLayout layout;
};
inline constexpr BookPlace kBookPlaces[kBooks] = {
    {Record::Master1, 61, 77, 306, kShortBlock},   {Record::Master1, 69, 113, 308, kShortBlock},
    {Record::Master1, 312, 149, 310, kShortBlock}, {Record::Master2, 212, 28, 228, kLongBlock},
    {Record::Master2, 220, 69, 230, kLongBlock},
};

constexpr BookFields makeBook(int index) {
  const BookPlace& p = kBookPlaces[index];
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

}  // namespace book_layout

// The fields of books 1..5 in book order, known at compile time (layouts
// built as constant tables use them); book(k) is kBookFields[k - 1].
inline constexpr std::array<BookFields, kBooks> kBookFields = {book_layout::makeBook(0), book_layout::makeBook(1),
                                                               book_layout::makeBook(2), book_layout::makeBook(3),
                                                               book_layout::makeBook(4)};
// Book 1..5.
const BookFields& book(int number);

// Every field by its name, for fixtures and tools: "description",
// "acquisitionDate", "book1.cost", "book4.method", ... (company fields
// under their own names in companyFieldNames()).
struct NamedField {
  std::string_view name;
  Field field;
};
std::span<const NamedField> assetFieldNames();
std::span<const NamedField> companyFieldNames();

}  // namespace tx::records

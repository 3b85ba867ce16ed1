/*
 * Form 4562-A is printed from prepared lists and totals, and its text is compared line by line
 * with expected lines laid out by column. A PrintingFixture is loaded with the assets below; tests
 * put ranges of them on the form's lists, set totals, take the FormData and pass it to
 * printForm4562A. One test compares the whole page, the others pick out lines by their zero-based
 * index, so a change in the number of lines printed above a checked line breaks them too.
 */
#include "form4562/form_4562a.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tests/form4562/printing_fixture.h"

namespace tx::form4562 {
namespace {

using test::at;
using test::field;
using test::line;
using test::printedLines;
using test::PrintingFixture;

// Six MACRS assets with a Section 179 expense, for line 1.
constexpr const char* kAssets = R"(
asset 00001 description="Lathe" acquisitionDate=030586 book1.cost=12000 book1.section179Expense=5000
asset 00002 description="Drill press" acquisitionDate=071586 book1.cost=2500.5 book1.section179Expense=1000
asset 00003 description="Vertical milling machines" acquisitionDate=080186 book1.cost=300 book1.section179Expense=100
asset 00004 description="Saw" acquisitionDate=090186 book1.cost=400 book1.section179Expense=200
asset 00005 description="Grinder" acquisitionDate=100186 book1.cost=500 book1.section179Expense=300
asset 00006 description="Press" acquisitionDate=110186 book1.cost=600 book1.section179Expense=400
)";

std::string dots(std::size_t count) { return std::string(count, '.'); }
const std::string kRule = std::string(123, '-');

std::string bar() { return at(50, "|").at(80, "|").at(99, "|"); }
std::string assetRow(int leading, std::string_view description, std::string_view date, std::string_view cost,
                     std::string_view expense) {
  test::Line row = leading ? at(10, "1").at(25, description) : at(25, description);
  return row.at(50, "|").at(60, date).at(80, "|").at(82, field(cost)).at(99, "|").at(112, field(expense));
}

TEST(Form4562A, TheWholeFormWithTwoSection179AssetsAndOneClassOfOneAndOneOfTwoAssets) {
  PrintingFixture fixture(kAssets);
  FormLines& lines = fixture.lines;
  fixture.put(lines.lists.section179A, 1, 2);
  fixture.put(lines.lists.slot(9), 3);
  // Slot totals are set apart from the lists and differ on purpose from the assets' own costs:
  // asset 3 costs 300, but the slot's basis is 3000. The expected $3,000.00 therefore shows that
  // the form prints the slot's total and does not add up the assets.
  lines.slotTotals(9).basis += 3000;
  lines.slotTotals(9).deduction += 1000;
  fixture.put(lines.lists.slot(10), 4, 5);
  lines.slotTotals(10).basis += 8000;
  lines.slotTotals(10).deduction += 1600;
  lines.totals.macrsListedSection179 = 250;
  FormData data = fixture.data();
  FormTotals& totals = data.totals;
  totals.line3A = 6250;
  totals.section179Total = 1500;
  totals.line5A = 7750;
  totals.line6A = 6250;
  totals.macrsDepreciation = 2600;
  totals.line9 = 8850;

  printForm4562A(fixture.out, data);

  // A class without assets still gets its line, with asterisks in place of the date and zero
  // amounts.
  const auto zeroClass = [](std::string_view label, std::string_view period) -> std::string {
    return at(13, label).at(47, "********").at(59, field("$0.00")).at(84, period).at(112, field("$0.00"));
  };
  const std::string expected =
      at(10, "FORM 4562-A")
          .at(33, "Depreciation of Property Placed in Service after December 31, 1986")
          .at(103, "OMB No. 1545-0172") +
      at(35, "(Also use for property placed in service after July 31, 1986 and") +
      at(41, "before January 1, 1987, if special election is made)") + at(10, "Page 1").at(108, "1 9 8 6") +
      at(10, "Name - ACME TOOL & DIE").at(82, "Identifying number - 12-3456789") +
      at(10, "Business or activity to which this form relates - Manufacturing").at(103, "Attachment No. 67a") +
      at(10, kRule) +
      at(10, "Part I - Election to Expense Depreciable Assets Placed in Service after December 31, 1986") +
      at(10, kRule) +
      at(19, "(a) Description of property")
          .at(50, "|(b) Date placed in service")
          .at(80, "|    (c) Cost")
          .at(99, "|    (d) Expense deduction") +
      assetRow(1, "Lathe", "03/05/86", "$12,000.00", "$5,000.00") +
      assetRow(0, "Drill press", "07/15/86", "$2,500.50", "$1,000.00") + bar() + bar() + bar() +
      at(10, "2. Listed property (see instructions) " + dots(46) + " | 2 |").at(112, field("$250.00")) +
      at(10, "3. Total (add lines 1 and 2, but do not enter more than $10,000) (see instructions   |   |") +
      at(10, "   for other limitations)" + dots(59) + " | 3 |").at(112, field("$6,250.00")) +
      at(10, "4. Section 179 deduction from Form 4562, Part 1, section A, line 3 " + dots(17) + " | 4 |")
          .at(112, field("$1,500.00")) +
      at(10, "5. Add lines 3 and 4, but do not enter more than $10,000 " + dots(27) + " | 5 |")
          .at(112, field("$7,750.00")) +
      at(10, "6. Subtract line 4 from line 5 " + dots(53) + " | 6 |").at(112, field("$6,250.00")) + at(10, kRule) +
      at(10,
         "Part II   Depreciation  (Complete this part for property placed in service after 12/31/86, other than "
         "automobiles") +
      at(10, "and other listed property.") +
      at(10, "   NOTE:  Also use this part if you elect the new depreciation rules for property placed in service") +
      at(10, "          after July 31, 1986 and before January 1, 1987.") + at(10, kRule) +
      at(13, "(a) Class of property")
          .at(45, "(b) Date placed  (c) Cost or")
          .at(79, "(d) Recovery  (e) Depreciation")
          .at(114, "(f) Deduction") +
      at(48, "in service").at(64, "other basis").at(82, "Period").at(95, "Method").at(117, "this year") +
      at(10, "7. (a)  3-year property")
          .at(47, "08/01/86")  // the date of asset 3, the class's one asset
          .at(59, field("$3,000.00"))
          .at(84, "3")
          .at(112, field("$1,000.00")) +
      at(13, "(b)  5-year property")
          .at(47, "See Attached")
          .at(59, field("$8,000.00"))
          .at(84, "5")
          .at(112, field("$1,600.00")) +
      zeroClass("(c)  7-year property", "7") + zeroClass("(d) 10-year property", "10") +
      zeroClass("(e) 15-year property", "15") + zeroClass("(f) 20-year property", "20") +
      zeroClass("(g) Residential rental property", "27.5") + zeroClass("(h) Nonresidential real property", "31.5") +
      at(10, kRule) +
      at(10, "8. Total depreciation (add lines 7a through 7h) " + dots(35) + "| 8 |" + field("$2,600.00")) +
      at(10,
         "9. Add lines 6 and 8. Enter here and on Form 4562 Part I, line 9" + dots(19) + "| 9 |" + field("$8,850.00")) +
      at(10, kRule) + at(103, "Form 4562-A (1986)");
  EXPECT_EQ(fixture.printed(), expected);
  EXPECT_FALSE(data.attached.section179A) << "printed on the form: no attachment";
}

struct Line1Case {
  const char* name;
  long assets;
  std::vector<std::string> rows;  // the lines from the one that holds the "1"
  // The expected data.attached.section179A, which must agree with the rows: true just where they
  // say "See Attached".
  bool attached;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to name the case in
// its messages, instead of dumping the struct's bytes.
void PrintTo(const Line1Case& c, std::ostream* out) { *out << c.name; }

class Form4562ALine1Test : public testing::TestWithParam<Line1Case> {};

TEST_P(Form4562ALine1Test, PrintsItsRows) {
  const Line1Case& c = GetParam();
  PrintingFixture fixture(kAssets);
  // With a count of 0 the range runs from 1 to 0 and puts nothing on the list.
  fixture.put(fixture.lines.lists.section179A, 1, c.assets);
  // These are the sums over all six assets: costs 12000 + 2500.5 + 300 + 400 + 500 + 600 =
  // 16300.5, and expenses that come to 7000. They are set in every case, but only the "See
  // Attached" row prints them.
  fixture.lines.totals.section179CostMacrs += 16300.5;
  fixture.lines.totals.section179ExpenseMacrs = 7000;
  const FormData data = fixture.data();
  printForm4562A(fixture.out, data);
  const std::vector<std::string> printed = printedLines(fixture.printed());
  constexpr std::size_t kFirstRow = 10;  // after the heading, the rules and the column headings
  // The extra 1 is for the line after the rows, which is read below. The assertion stops the test
  // before an index can pass the end.
  ASSERT_GE(printed.size(), kFirstRow + c.rows.size() + 1);
  for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(printed[kFirstRow + i], c.rows[i]) << "row " << i + 1;
  EXPECT_TRUE(printed[kFirstRow + c.rows.size()].starts_with("         2. Listed property"));
  EXPECT_EQ(data.attached.section179A, c.attached);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Counts, Form4562ALine1Test, testing::Values(
    Line1Case{"NoAssetsFiveBarRows", 0,
              {at(10, "1").at(50, "|").at(80, "|").at(99, "|"), bar(), bar(), bar(), bar()}, false},
    Line1Case{"FiveAssetsOnTheFormAndNoBarRow", 5,
              {assetRow(1, "Lathe", "03/05/86", "$12,000.00", "$5,000.00"),
               assetRow(0, "Drill press", "07/15/86", "$2,500.50", "$1,000.00"),
               assetRow(0, "Vertical milling machines", "08/01/86", "$300.00", "$100.00"),
               assetRow(0, "Saw", "09/01/86", "$400.00", "$200.00"),
               assetRow(0, "Grinder", "10/01/86", "$500.00", "$300.00")}, false},
    Line1Case{"SixAssetsSeeAttachedWithTheirTotals", 6,
              {at(10, "1").at(50, "|").at(80, "|").at(99, "|"), bar(),
               at(50, "|").at(52, "See Attached").at(80, "|").at(82, field("$16,300.50")).at(99, "|")
                   .at(112, field("$7,000.00")),
               bar(), bar(), bar()}, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Form4562A, AttachmentNumberMovesToTheNextLineWhenTheBusinessTextPassesColumn102) {
  // The label is 50 characters long and starts in column 10, so 43 more end in column 102, just
  // before the attachment number at 103. With 44 the text reaches column 103, and the number takes
  // a line of its own, pushing the rule down by one.
  for (const std::size_t length : {43u, 44u}) {
    PrintingFixture fixture(kAssets);
    fixture.sequence.business = std::string(length, 'B');
    printForm4562A(fixture.out, fixture.data());
    const std::vector<std::string> printed = printedLines(fixture.printed());
    const std::string text = "Business or activity to which this form relates - " + std::string(length, 'B');
    if (length == 43) {
      EXPECT_EQ(printed[5], std::string(at(10, text).at(103, "Attachment No. 67a")));
      EXPECT_EQ(printed[6], std::string(at(10, kRule)));
    } else {
      EXPECT_EQ(printed[5], std::string(at(10, text)));
      EXPECT_EQ(printed[6], std::string(at(103, "Attachment No. 67a")));
    }
  }
}

TEST(Form4562A, WholeDollarAmountsAndAnAmountTooLargeForTheMask) {
  PrintingFixture fixture(kAssets, test::kWholeDollars);
  // No asset is put in slot 9, so its date stays asterisks although it has amounts. In whole
  // dollars 1234567.891 rounds to 1,234,568, and 0.5 rounds up to 1.
  fixture.lines.slotTotals(9).basis += 1234567.891;
  fixture.lines.slotTotals(9).deduction += 0.5;
  FormData data = fixture.data();
  data.totals.line9 = 1e12;
  printForm4562A(fixture.out, data);
  const std::vector<std::string> printed = printedLines(fixture.printed());
  ASSERT_EQ(printed.size(), 42u);
  EXPECT_EQ(printed[29], std::string(at(10, "7. (a)  3-year property")
                                         .at(47, "********")
                                         .at(59, field("$1,234,568"))
                                         .at(84, "3")
                                         .at(112, field("$1"))));
  // An amount too wide for its mask is printed in full with a leading %, not cut off, so the line
  // grows longer than usual.
  EXPECT_EQ(printed[39], std::string(at(10, "9. Add lines 6 and 8. Enter here and on Form 4562 Part I, line 9" +
                                                std::string(19, '.') + "| 9 |%$1,000,000,000,000")));
}

}  // namespace
}  // namespace tx::form4562

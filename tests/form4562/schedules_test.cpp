/*
 * Checks the attachment schedules byte for byte, as they reach the printer. A test describes
 * assets as text, puts them on the line lists of a PrintingFixture, runs one schedule printer or
 * printSchedules, and compares the scratch file with pages laid out by the helpers here. Much
 * depends on which lines stay open, because a following page start continues at the current column
 * and anything past column 132 runs on to the next line. Page breaks are therefore tested at the
 * exact row counts where they begin. The last tests cover which schedules are printed at all and
 * in what order.
 */
#include "form4562/schedules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form4562/schedule_printers.h"
#include "tests/form4562/printing_fixture.h"

namespace tx::form4562 {
namespace {

using test::at;
using test::field;
using test::line;
using test::printedLines;
using test::PrintingFixture;

// This rule fills the line from column 1 to 132. The shorter one below is printed from column 10
// and ends at column 132 too (10 + 123 - 1).
const std::string kFullRule = std::string(132, '-');
const std::string kRule = std::string(123, '-');

// Gives five printed lines: the page-start string, the title, an empty line and two heading lines.
// The first row of page 1 is therefore element 5 of printedLines. Tests that meet the page start
// at the end of an open line cut or split its "<P>" themselves.
std::string listedHeader(int page) {
  return line("<P>") +
         at(33, "FORM 4562 ATTACHMENT: Part III Section A - Automobiles and Other Listed Property")
             .at(115, "Page  " + std::to_string(page) + " ") +
         line() +
         at(10, "Asset ")
             .at(20, "Description")
             .at(48, "Date ")
             .at(55, "Business")
             .at(70, "Cost or")
             .at(81, "Recovery")
             .at(92, "Method")
             .at(101, "Deduction")
             .at(118, "Section 179") +
         at(45, "Acquired").at(55, "    %   ").at(70, "Basis ").at(81, "  Period ");
}

// The row of a listed asset up to its deduction; one placed in service this
// year adds its Section 179 expense at 116.
test::Line listedRow(std::string_view number, std::string_view description, std::string_view date,
                     std::string_view basis, std::string_view period, std::string_view deduction) {
  // Amount fields are 16 columns wide, so the basis covers 62 to 77 and the deduction 98 to 113.
  // Adding the Section 179 field at 116 takes a row to column 131, one short of the line's end.
  return at(10, number)
      .at(20, description)
      .at(45, date)
      .at(58, "100")
      .at(62, field(basis))
      .at(85, period)
      .at(98, field(deduction));
}

TEST(ListedPropertySchedule, AutomobilesFirstOpenRowsAndAnOpenTotalsLine) {
  PrintingFixture fixture(R"(
asset 00011 description="Copier" acquisitionDate=020186 book1.cost=1000 book1.currentDepreciation=200 book1.recoveryPeriod=05 book1.listedPropertyCode=L
asset 00012 description="Sedan four doors metallic" acquisitionDate=030186 book1.cost=15000 book1.section179Expense=2000 investmentTaxCredit=600 creditBasisFlag=Y book1.currentDepreciation=2540 book1.recoveryPeriod=03 book1.listedPropertyCode=A
asset 00013 description="Computer" acquisitionDate=040186 book1.cost=5000 book1.section179Expense=1000 book1.currentDepreciation=800 book1.recoveryPeriod=05 book1.listedPropertyCode=L
asset 00014 description="Pickup truck" acquisitionDate=050185 book1.cost=9000 book1.section179Expense=500 book1.currentDepreciation=1800 book1.recoveryPeriod=03 book1.listedPropertyCode=A
asset 00015 description="Cellular phone" acquisitionDate=060186 book1.cost=1200 book1.currentDepreciation=240 book1.recoveryPeriod=05 book1.listedPropertyCode=L
asset 00016 description="Van" acquisitionDate=070186 book1.cost=11000 book1.section179Expense=1500 book1.currentDepreciation=1900 book1.recoveryPeriod=03 book1.listedPropertyCode=A
asset 00017 description="Video camera" acquisitionDate=080186 book1.cost=2000 book1.currentDepreciation=400 book1.recoveryPeriod=05 book1.listedPropertyCode=L
asset 00018 description="Typewriter" acquisitionDate=090186 book1.cost=800 book1.currentDepreciation=160 book1.recoveryPeriod=05 book1.listedPropertyCode=L
)");
  // The assets go on the list by number, with automobiles (code A) and other property (code L)
  // mixed. The schedule must print 12, 14 and 16 first and then the others, each group in list
  // order.
  fixture.put(fixture.lines.lists.listed, 11, 18);
  printListedPropertySchedule(fixture.out, fixture.lines.lists.listed);
  // The TOTALS line ends at column 131, so just one character of the page-start string fits on it:
  // "<" lands in column 132 and "P>" begins the next line.
  fixture.printer.pageStart();  // what follows the schedule starts at the end of the TOTALS line
  // The TOTALS amounts stand at 69 and 96, not under the row columns (62,
  // 98), as the form lays them out. The sedan's basis is less half its
  // credit (15,000 - 2,000 - 300); the pickup truck, placed in service in
  // 1985, shows no Section 179 expense and adds none to the total.
  const std::string expected =
      listedHeader(1) +
      listedRow("00012", "Sedan four doors metalli", "03/01/86", "$12,700.00", "03", "$2,540.00")
          .at(116, field("$2,000.00")) +
      listedRow("00014", "Pickup truck", "05/01/85", "$8,500.00", "03", "$1,800.00") +
      listedRow("00016", "Van", "07/01/86", "$9,500.00", "03", "$1,900.00").at(116, field("$1,500.00")) +
      listedRow("00011", "Copier", "02/01/86", "$1,000.00", "05", "$200.00").at(116, field("$0.00")) +
      listedRow("00013", "Computer", "04/01/86", "$4,000.00", "05", "$800.00").at(116, field("$1,000.00")) +
      listedRow("00015", "Cellular phone", "06/01/86", "$1,200.00", "05", "$240.00").at(116, field("$0.00")) +
      listedRow("00017", "Video camera", "08/01/86", "$2,000.00", "05", "$400.00").at(116, field("$0.00")) +
      listedRow("00018", "Typewriter", "09/01/86", "$800.00", "05", "$160.00").at(116, field("$0.00")) + line() +
      line() + at(10, kRule) +
      at(2, "TOTALS:").at(69, field("$39,700.00")).at(96, field("$8,040.00")).at(116, field("$4,500.00")).at(132, "<") +
      line("P>");
  // The totals can be followed from the rows. The truck's 500 still comes off its basis (9,000 -
  // 500 = 8,500), yet the Section 179 total holds only 2,000 + 1,500 + 1,000 = 4,500.
  EXPECT_EQ(fixture.printed(), expected);
}

// One item adds 90 to the basis total (100 less the expense of 10), 20 to the deductions and 10 to
// Section 179, so the totals of n items are simple multiples.
constexpr const char* kItem =
    "description=Item acquisitionDate=010186 book1.cost=100 book1.section179Expense=10 "
    "book1.currentDepreciation=20 book1.recoveryPeriod=05 book1.listedPropertyCode=L";

// `count` identical listed assets, numbered from 1, all on the list.
std::string sameAssets(long count, std::string_view fields) {
  // The numbers run without gaps from 1, which lets a test put the whole set on a list with one
  // call of put for first and last.
  std::string assets;
  for (long number = 1; number <= count; ++number)
    assets += "asset " + data::assetNumberText(number) + " " + std::string(fields) + "\n";
  return assets;
}

test::Line itemRow(long number) {
  return listedRow(data::assetNumberText(number), "Item", "01/01/86", "$90.00", "05", "$20.00")
      .at(116, field("$10.00"));
}

TEST(ListedPropertySchedule, FiftyFourRowsBreakThePageAfterTheLastRowAndTheTotalsFollowOnPage2) {
  PrintingFixture fixture(sameAssets(54, kItem));
  fixture.put(fixture.lines.lists.listed, 1, 54);
  printListedPropertySchedule(fixture.out, fixture.lines.lists.listed);
  fixture.printer.endLine();
  std::string expected = listedHeader(1);
  for (long number = 1; number <= 53; ++number) expected += itemRow(number);
  // The open 54th row ends in column 131: the page-start string is split at
  // column 132.
  expected += itemRow(54).at(132, "<");
  // The first "<" was already printed in column 132, so it is cut from the header here. Three
  // empty lines follow instead of the usual two: the line end that would have closed the last row
  // falls on a fresh line after the header.
  expected += listedHeader(2).substr(std::string("<").size()) + line() + line() + line() + at(10, kRule);
  expected += at(2, "TOTALS:").at(69, field("$4,860.00")).at(96, field("$1,080.00")).at(116, field("$540.00"));
  EXPECT_EQ(fixture.printed(), expected);
}

TEST(ListedPropertySchedule, TheTotalsBlockBreaksThePageWhenItsThreeLinesPass58) {
  // 51 rows: 4 + 51 + 3 = 58, the block stays on page 1; 52 rows: 59.
  for (const long rows : {51L, 52L}) {
    // Each row count needs its own fixture, because the printed file and the page position carry
    // on within one.
    PrintingFixture fixture(sameAssets(rows, kItem));
    fixture.put(fixture.lines.lists.listed, 1, rows);
    printListedPropertySchedule(fixture.out, fixture.lines.lists.listed);
    // The schedule leaves its TOTALS line open, and printedLines returns only lines that end in CR
    // LF. Without this call the last line would be missing from the comparison.
    fixture.printer.endLine();
    const std::vector<std::string> printed = printedLines(fixture.printed());
    std::vector<std::string> tail{itemRow(rows), line(), line()};
    // With 52 rows the page breaks inside the totals block: the two empty lines are still on page
    // 1, and the rule and the totals come under the header of page 2.
    if (rows == 52) {
      const std::vector<std::string> header = printedLines(listedHeader(2));
      tail.insert(tail.end(), header.begin(), header.end());
    }
    tail.push_back(at(10, kRule));
    tail.push_back(at(2, "TOTALS:")
                       .at(69, field(rows == 51 ? "$4,590.00" : "$4,680.00"))
                       .at(96, field(rows == 51 ? "$1,020.00" : "$1,040.00"))
                       .at(116, field(rows == 51 ? "$510.00" : "$520.00")));
    // Only the end of the printout is compared. This check must stop the test first, since the
    // iterator arithmetic below would otherwise reach back before the beginning.
    ASSERT_GE(printed.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(printed.end() - static_cast<long>(tail.size()), printed.end()), tail)
        << rows << " rows";
  }
}

TEST(ListedPropertySchedule, TheSection179ColumnFollowsAFiscalYear) {
  // A year ending in June: tax year 86 runs from 07/86 to 06/87.
  PrintingFixture fixture(R"(
asset 00001 description=Before acquisitionDate=063086 book1.cost=500 book1.section179Expense=50 book1.currentDepreciation=5 book1.recoveryPeriod=05 book1.listedPropertyCode=L
asset 00002 description=During acquisitionDate=061587 book1.cost=700 book1.section179Expense=70 book1.currentDepreciation=7 book1.recoveryPeriod=05 book1.listedPropertyCode=L
)");
  // The window must be set before the assets are put on the list: put() works out there and then
  // what each entry keeps, including whether the asset falls in the tax year.
  fixture.window = TaxYearWindow{8607, 8706};
  fixture.put(fixture.lines.lists.listed, 1);
  fixture.put(fixture.lines.lists.listed, 2);
  printListedPropertySchedule(fixture.out, fixture.lines.lists.listed);
  fixture.printer.endLine();
  const std::vector<std::string> printed = printedLines(fixture.printed());
  // The eleven lines are five of header, two rows, two empty lines, the rule and the totals.
  ASSERT_EQ(printed.size(), 11u);
  EXPECT_EQ(printed[5], std::string(listedRow("00001", "Before", "06/30/86", "$450.00", "05", "$5.00")));
  EXPECT_EQ(printed[6],
            std::string(listedRow("00002", "During", "06/15/87", "$630.00", "05", "$7.00").at(116, field("$70.00"))));
  // Both expenses reduce the basis (450 + 630 = 1,080), but only the one from within the fiscal
  // year is shown and totalled.
  EXPECT_EQ(printed[10],
            std::string(at(2, "TOTALS:").at(69, field("$1,080.00")).at(96, field("$12.00")).at(116, field("$70.00"))));
}

// The expense is a power of two, so single precision holds it exactly and the cost less the
// expense leaves 0.4, printed as "$0". The depreciation of 1,234.5 rounds up to "$1,235".
TEST(ListedPropertySchedule, WholeDollarsAndAnExpenseTooLargeForTheMaskGoesOnPastColumn132) {
  PrintingFixture fixture(R"(
asset 00001 description=Jet acquisitionDate=010186 book1.cost=2199023255552.4 book1.section179Expense=2199023255552 book1.currentDepreciation=1234.5 book1.recoveryPeriod=05 book1.listedPropertyCode=L
)",
                          test::kWholeDollars);
  fixture.put(fixture.lines.lists.listed, 1);
  printListedPropertySchedule(fixture.out, fixture.lines.lists.listed);
  const std::vector<std::string> printed = printedLines(fixture.printed());
  // The row's overflow takes a line of its own at index 6, which makes up for the last line: the
  // open rest of the totals has no CR LF, so printedLines leaves it out and the count is eleven
  // again.
  ASSERT_EQ(printed.size(), 11u);
  // 2,199,023,255,552 (2^41) needs 13 digits: "%" and the whole amount, 19
  // columns from 116; the last two go on the next line.
  EXPECT_EQ(printed[5],
            std::string(listedRow("00001", "Jet", "01/01/86", "$0", "05", "$1,235").at(116, "%$2,199,023,255,5")));
  EXPECT_EQ(printed[6], line("52"));
  EXPECT_EQ(printed[7], line());
  EXPECT_EQ(printed[8], line());
  EXPECT_EQ(printed[9], line(std::string(9, ' ') + kRule));
  // The Section 179 total overflows the same way; its last two digits wait
  // on the next line, which stays open.
  EXPECT_EQ(printed[10],
            std::string(at(2, "TOTALS:").at(69, field("$0")).at(96, field("$1,235")).at(116, "%$2,199,023,255,5")));
}

// The trailing blanks in the headings are part of what is printed, and the comparison is exact, so
// they must stay.
std::string section179Header(std::string_view title, int page) {
  return line("<P>") + at(24, title).at(115, "Page  " + std::to_string(page) + " ") + line() +
         at(29, "ASSET     CLASS OF PROPERTY      DATE IN          COST/             EXPENSE  ") +
         at(29, "  NO.                            SERVICE          BASIS            DEDUCTION ");
}

constexpr std::string_view kSection179Title =
    "FORM 4562 ATTACHMENT: Section A. - Election to Expense Recovery Property (Section 179)";

// The rows of the Section 179 schedule are open: the next row ends them.
std::string grinderRow(long number) {
  // open() returns a reference into a temporary Line. The function returns a string by value, so
  // the text is copied before that Line is gone; returning a reference would leave it dangling.
  return at(29, data::assetNumberText(number))
      .at(35, "Bench grinder")
      .at(62, "02/02/86")
      .at(73,
          "      1,500.00     "
          "        500.00")
      .open();
}

TEST(Section179Schedule, TheFirstPageHoldsFiftyRowsAndThe51stStartsPage2) {
  PrintingFixture fixture(sameAssets(51,
                                     "description=\"Bench grinder\" acquisitionDate=020286 book1.cost=1500 "
                                     "book1.section179Expense=500"));
  // The basis column of this schedule shows the whole cost, 1,500, not the 1,000 left after the
  // expense. The totals are 51 * 1,500 = 76,500 and 51 * 500 = 25,500.
  fixture.put(fixture.lines.lists.section179, 1, 51);
  printSection179Schedule(fixture.out, fixture.lines.lists.section179, kSection179Title);
  std::string expected = section179Header(kSection179Title, 1);
  for (long number = 1; number <= 49; ++number) expected += grinderRow(number) + "\r\n";
  expected += grinderRow(50) + section179Header(kSection179Title, 2);  // "<P>" at the end of the open row
  expected += grinderRow(51) + "\r\n" + line(kFullRule) +
              at(10, "TOTALS:")
                  .at(73,
                      "     76,500.00     "
                      "     25,500.00");
  EXPECT_EQ(fixture.printed(), expected);
}

TEST(Section179Schedule, FiftyRowsFillPage1AndTheTotalsGoOnPage2) {
  PrintingFixture fixture(sameAssets(50,
                                     "description=\"Bench grinder\" acquisitionDate=020286 book1.cost=1500 "
                                     "book1.section179Expense=500"));
  fixture.put(fixture.lines.lists.section179A, 1, 50);
  // Going through printSchedules also checks that this list gets the 4562-A title. The break falls
  // after the 50th row even though it is the last, and since the header leaves no row open, the
  // full rule stands directly under the headings of page 2.
  printSchedules(fixture.out, fixture.data());
  constexpr std::string_view title =
      "FORM 4562-A ATTACHMENT: Section A. - Election to Expense Recovery Property (Section 179)";
  std::string expected = section179Header(title, 1);
  for (long number = 1; number <= 49; ++number) expected += grinderRow(number) + "\r\n";
  expected += grinderRow(50) + section179Header(title, 2) + line(kFullRule) +
              at(10, "TOTALS:")
                  .at(73,
                      "     75,000.00     "
                      "     25,000.00");
  EXPECT_EQ(fixture.printed(), expected);
}

// The page-start string is left out, unlike in the other headers, because its place varies: on a
// line of its own before the first schedule, at column 116 of an open line afterwards.
std::string recoveryHeader(std::string_view title) {
  return at(33, title).at(115, "Page  1 ") + line() +
         at(21, "ASSET     CLASS OF PROPERTY      DATE IN          COST/      RECOVERY METHOD       DEDUCTION") +
         at(21, "  NO.                            SERVICE          BASIS       PERIOD");
}

// The deduction field ends at column 115, so a page start that follows an open row or totals line
// begins at 116 and fits on the line whole.
test::Line recoveryRow(std::string_view number, std::string_view label, std::string_view date, std::string_view basis,
                       std::string_view period, std::string_view deduction) {
  return at(21, number).at(30, label).at(54, date).at(63, field(basis)).at(85, period).at(100, field(deduction));
}

TEST(RecoverySchedules, GroupsOfTheSlotsWithMoreThanOneAssetUnderOneHeaderEachScheduleFromPage1) {
  PrintingFixture fixture(R"(
asset 00021 acquisitionDate=010286 book1.cost=50000 investmentTaxCredit=1000 creditBasisFlag=Y book1.currentDepreciation=3000 book1.recoveryPeriod=15
asset 00022 acquisitionDate=020286 book1.cost=20000 book1.section179Expense=1000 book1.currentDepreciation=1200 book1.recoveryPeriod=15
asset 00023 acquisitionDate=030386 book1.cost=100000 book1.currentDepreciation=4000 book1.recoveryPeriod=19
asset 00024 acquisitionDate=040486 book1.cost=60000 book1.currentDepreciation=2500 book1.recoveryPeriod=19
asset 00025 acquisitionDate=050586 book1.cost=200000 book1.currentDepreciation=3030.3 book1.recoveryPeriod=27
asset 00026 acquisitionDate=060686 book1.cost=150000 book1.currentDepreciation=1818.18 book1.recoveryPeriod=27
asset 00027 acquisitionDate=070786 book1.cost=999 book1.currentDepreciation=99 book1.recoveryPeriod=03
)");
  // The test chooses the slots itself, without the assignment. Slots 6 and 8 share the Section B
  // schedule and its totals (69,000 + 160,000 = 229,000), while slot 15 goes on the 4562-A
  // schedule, which starts again at page 1.
  LineLists& lists = fixture.lines.lists;
  fixture.put(lists.slot(6), 21);
  fixture.put(lists.slot(6), 22);
  fixture.put(lists.slot(8), 23);
  fixture.put(lists.slot(8), 24);
  fixture.put(lists.slot(9), 27);  // one asset: on the form, not on a schedule
  fixture.put(lists.slot(15), 25);
  fixture.put(lists.slot(15), 26);
  printSchedules(fixture.out, fixture.data());
  // This page start shows that the last TOTALS line was left open: its "<P>" must appear at column
  // 116, just as the one between the two schedules does.
  fixture.printer.pageStart();
  // No credit reduction on these schedules: asset 21's basis is its cost.
  const std::string expected =
      line("<P>") + recoveryHeader("FORM 4562 ATTACHMENT: Section B - Depreciation of Recovery Property") +
      recoveryRow("00021", "15-year property", "01/02/86", "$50,000.00", "15", "$3,000.00") +
      recoveryRow("00022", "15-year property", "02/02/86", "$19,000.00", "15", "$1,200.00") +
      recoveryRow("00023", "19-year property", "03/03/86", "$100,000.00", "19", "$4,000.00") +
      recoveryRow("00024", "19-year property", "04/04/86", "$60,000.00", "19", "$2,500.00") + line(kFullRule) +
      at(10, "TOTALS:").at(63, field("$229,000.00")).at(100, field("$10,700.00")).at(116, "<P>") +
      recoveryHeader("FORM 4562-A ATTACHMENT: Part II - Depreciation of Recovery Property") +
      recoveryRow("00025", "27.5-year property", "05/05/86", "$200,000.00", "27", "$3,030.30") +
      recoveryRow("00026", "27.5-year property", "06/06/86", "$150,000.00", "27", "$1,818.18") + line(kFullRule) +
      at(10, "TOTALS:").at(63, field("$350,000.00")).at(100, field("$4,848.48")).at(116, "<P>");
  EXPECT_EQ(fixture.printed(), expected);
}

// Here the break waits for a 54th row, so it is that row which starts page 2. The listed property
// schedule differs: it breaks as soon as its 54th row is printed.
TEST(RecoverySchedules, The54thRowStartsPage2) {
  PrintingFixture fixture(sameAssets(54,
                                     "acquisitionDate=010186 book1.cost=100 book1.currentDepreciation=10 "
                                     "book1.recoveryPeriod=05"));
  fixture.put(fixture.lines.lists.slot(10), 1, 54);
  printSchedules(fixture.out, fixture.data());
  const std::vector<std::string> printed = printedLines(fixture.printed());
  // "<P>", title, empty line, two headings, 53 rows; the 54th row's header
  // begins at the end of the 53rd.
  ASSERT_GE(printed.size(), 64u);
  // Rows fill elements 5 to 57. Page 2 adds no line for its "<P>", which ends element 57, so its
  // title is element 58, the 54th row element 62 and the rule element 63.
  EXPECT_EQ(printed[57],
            std::string(recoveryRow("00053", "5-year property", "01/01/86", "$100.00", "05", "$10.00").at(116, "<P>")));
  EXPECT_EQ(
      printed[58],
      std::string(at(33, "FORM 4562-A ATTACHMENT: Part II - Depreciation of Recovery Property").at(115, "Page  2 ")));
  EXPECT_EQ(printed[62], std::string(recoveryRow("00054", "5-year property", "01/01/86", "$100.00", "05", "$10.00")));
  EXPECT_EQ(printed[63], line(kFullRule));
}

// The page number stands after three blanks here, where the other schedules have two.
std::string amortizationHeader() {
  return line("<P>") + at(52, "FORM 4562 ATTACHMENT: Part II - Amortization").at(115, "Page   1 ") + line() +
         at(17, "ASSET       DESCRIPTION OF         DATE           COST/           CODE      PERIOD     AMORTIZATION") +
         at(17, " NO.          PROPERTY           ACQUIRED         BASIS          SECTION");
}

constexpr const char* kAmortized = R"(
asset 00031 acquisitionDate=011586 book1.cost=6000 book1.currentDepreciation=1200 book1.recoveryPeriod=05
asset 00032 acquisitionDate=021586 book1.cost=15000 book1.currentDepreciation=1000.25 book1.recoveryPeriod=15
asset 00033 acquisitionDate=031586 book1.cost=40000 book1.currentDepreciation=2000 book1.recoveryPeriod=20
)";

TEST(AmortizationSchedule, ThreeAssetsOneLineEachAndTheTotals) {
  PrintingFixture fixture(kAmortized);
  fixture.put(fixture.lines.lists.amortization, 31, 33);
  printSchedules(fixture.out, fixture.data());
  // The explicit return type turns the Line into a string, which adds its CR LF, so these rows
  // come back already ended. The label repeats the period as it is stored, leading zero included:
  // "05-year property".
  const auto row = [](std::string_view number, std::string_view period, std::string_view date, std::string_view cost,
                      std::string_view amortization) -> std::string {
    return at(14, number)
        .at(26, std::string(period) + "-year property")
        .at(50, date)
        .at(60, field(cost))
        .at(94, period)
        .at(103, field(amortization));
  };
  // The cost total stands at 63, three columns right of the cost column, as
  // the form lays it out.
  EXPECT_EQ(fixture.printed(), amortizationHeader() + row("00031", "05", "01/15/86", "$6,000.00", "$1,200.00") +
                                   row("00032", "15", "02/15/86", "$15,000.00", "$1,000.25") +
                                   row("00033", "20", "03/15/86", "$40,000.00", "$2,000.00") + line(kFullRule) +
                                   at(10, "TOTALS:").at(63, field("$61,000.00")).at(103, field("$4,200.25")));
}

// These counts are the largest that still print no schedule. Putting the same asset on a list
// several times is enough, since each put adds an entry and the number of entries is what is
// tested.
TEST(Schedules, NoneWhenTheFormShowedEveryAsset) {
  // Two amortization assets, one asset in a slot, seven listed assets, four
  // and five Section 179 assets: the forms show them all, nothing is printed.
  PrintingFixture fixture(kAmortized);
  LineLists& lists = fixture.lines.lists;
  fixture.put(lists.amortization, 31, 32);
  fixture.put(lists.slot(5), 33);
  fixture.put(lists.slot(16), 33);
  for (int n = 0; n < 7; ++n) fixture.put(lists.listed, 31);
  for (int n = 0; n < 4; ++n) fixture.put(lists.section179, 32);
  for (int n = 0; n < 5; ++n) fixture.put(lists.section179A, 33);
  printSchedules(fixture.out, fixture.data());
  // An empty result also means that no page start was sent to the printer.
  EXPECT_EQ(fixture.printed(), "");
}

TEST(Schedules, InTheirOrderEachWithItsOwnPageNumbers) {
  PrintingFixture fixture(kAmortized);
  LineLists& lists = fixture.lines.lists;
  // Each list one asset longer than its form line shows.
  for (LineList* list : {&lists.amortization, &lists.slot(12), &lists.slot(7)}) fixture.put(*list, 31, 33);
  for (const auto& [list, count] :
       {std::pair{&lists.section179A, 6}, std::pair{&lists.section179, 5}, std::pair{&lists.listed, 8}})
    for (int n = 0; n < count; ++n) fixture.put(*list, 31 + n % 3);
  printSchedules(fixture.out, fixture.data());
  // Each title is kept from "FORM" to the end of its line, which drops the differing indents but
  // keeps the page number. Six titles, all with page 1, show that the numbering starts anew for
  // each schedule and that none runs to a second page.
  std::vector<std::string> titles;
  for (const std::string& printed : printedLines(fixture.printed()))
    if (printed.find("ATTACHMENT") != std::string::npos) titles.push_back(printed.substr(printed.find("FORM")));
  EXPECT_EQ(
      titles,
      (std::vector<std::string>{
          "FORM 4562 ATTACHMENT: Part III Section A - Automobiles and Other Listed Property" + std::string(2, ' ') +
              "Page  1 \r\n",
          std::string(kSection179Title) + std::string(5, ' ') + "Page  1 \r\n",
          "FORM 4562-A ATTACHMENT: Section A. - Election to Expense Recovery Property (Section 179)" +
              std::string(3, ' ') + "Page  1 \r\n",
          "FORM 4562 ATTACHMENT: Section B - Depreciation of Recovery Property" + std::string(15, ' ') + "Page  1 \r\n",
          "FORM 4562-A ATTACHMENT: Part II - Depreciation of Recovery Property" + std::string(15, ' ') + "Page  1 \r\n",
          "FORM 4562 ATTACHMENT: Part II - Amortization" + std::string(19, ' ') + "Page   1 \r\n"}));
}

}  // namespace
}  // namespace tx::form4562

/*
 * Prints the report to a printer channel and keeps its totals on the way. A section runs from
 * beginSection() through entry() for its assets in sorted order to endGroups() and sectionTotal().
 * entry() adds to the group totals, and groupSubtotal() moves these into the section totals, so a
 * last group not closed by endGroups() would be missing from the section total and the cost
 * summary. The printing methods add to the line count but do not test it; breakPageAt() does that
 * between pieces.
 */
#include "activity/report_printer.h"

#include <cmath>
#include <cstdio>

#include "activity/asset_activity.h"
#include "activity/report_pages.h"
#include "frame/number_forms.h"
#include "frame/printed_pieces.h"
#include "host/host.h"

namespace tx::activity {

namespace {

namespace field = records::master1;

constexpr std::string_view kAmountMask = "###,###,###.##";
constexpr std::string_view kCountMask = "Count: #####         ###,###,###.##";
constexpr std::string_view kSummaryMask =
    "###,###,###.##       ###,###,###.##       ###,###,###.##       ###,###,###.## ";

// The second line of the column headings, and the cost summary's.
constexpr Piece kColumnHeadings2[] = {{2, "NO."}, {8, "L"}, {79, "VALUE"}, {94, "DATE"}, {105, "DATE"}, {113, "S"}};
constexpr Piece kSummaryHeadings1[] = {{30, "BEGINNING"}, {49, "CURRENT YEAR"}, {71, "CURRENT YEAR"}, {95, "ENDING"}};
constexpr Piece kSummaryHeadings2[] = {{32, "COST"}, {49, "ACQUISITIONS"}, {71, "DISPOSITIONS"}, {96, "COST"}};

}  // namespace

// Selection and channel are held by reference and must outlive the printer.
ReportPrinter::ReportPrinter(ActivityModule& activity, const ReportSelection& selection, PrinterChannel& channel)
    : activity_(activity), selection_(selection), channel_(channel) {}

void ReportPrinter::lineAt(int column, std::string_view text) {
  channel_.moveTo(column);
  channel_.text(text);
  channel_.endLine();
}

// The page count is left alone, so page numbers run on from one section to the next.
void ReportPrinter::beginSection(Phase phase) {
  phase_ = phase;
  groupKey_.clear();
  groupCount_ = sectionCount_ = 0;
  groupCost_ = groupSales_ = sectionCost_ = sectionSales_ = ExactSum{};
}

std::string ReportPrinter::monthAndYear() const {
  const std::string year = numberText(static_cast<std::int16_t>(selection_.reportYear));
  // The blank that numberText puts before a number gives even a one-digit year the two characters
  // taken here: 86 yields "86", 5 yields " 5".
  return numberText(static_cast<std::int16_t>(activity_.module.company().yearEndMonth())) + "/" +
         year.substr(year.size() - 2);
}

void ReportPrinter::pageHeading() {
  pages_.newPage();
  // The clock is read for each heading, so the pages of one report can show different times.
  const host::DateTime now = activity_.module.host().clock().now();
  char date[16], time[16];
  // The remainders hold the parts to two and four digits, so ten characters of date and eight of
  // time fit their buffers.
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", now.month % 100, now.day % 100, now.year % 10000);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour % 100, now.minute % 100, now.second % 100);
  const Piece first[] = {
      {1, date}, {13, time}, {53, activity_.module.company().text(records::company::name)}, {121, "PAGE"}};
  printPieces(channel_, first);
  channel_.number(pages_.page());
  channel_.endLine();

  lineAt(46, "T A L L I X");
  lineAt(56, "Annual Activity Report");
  lineAt(56, "For Year Ending - " + monthAndYear());

  // The method name stops before its first two blanks in a row.
  const std::string& method = selection_.methodName;
  // If the name has no such pair of blanks, find() returns npos and substr() keeps it whole.
  const std::string line = "For All " + method.substr(0, method.find("  ")) + " using " + selection_.bookName;
  // Halves up, as the screens centre.
  lineAt(static_cast<int>(std::lround((PrinterChannel::kWidth - static_cast<double>(line.size())) / 2)), line);
  pages_.count(page_lines::kPageHeading);
  columnHeadings();
}

// The section title follows phase_, so beginSection() must run before the section's first heading
// is printed.
void ReportPrinter::columnHeadings() {
  for (int i = 0; i < 3; ++i) channel_.endLine();
  lineAt(45, std::string("Current ") + (phase_ == Phase::Acquisitions ? "Acquisitions" : "Dispositions") +
                 " for Year Ending - " + monthAndYear());
  channel_.endLine();

  const std::string location = "LOCATION " + selection_.userField1Caption;
  const Piece headings1[] = {
      {1, "TALLX  C"},     {15, "DESCRIPTION"}, {31, location},    {57, selection_.userField2Caption},
      {76, "ACQUISITION"}, {90, "ACQUISITION"}, {103, "DISPOSAL"}, {113, "D"},
      {117, "SALES PRICE"}};
  printPieceLine(channel_, headings1);
  printPieceLine(channel_, kColumnHeadings2);
  channel_.endLine();
  pages_.count(page_lines::kColumnHeadings);
}

// The test looks at the count before a piece, not at what the piece will add. At 58 with a limit
// of 59 the page goes on; if entry() then prints a subtotal (5) and a detail line (1), the count
// is 64 and the next call breaks.
void ReportPrinter::breakPageAt(int limit) {
  if (!pages_.reached(limit)) return;
  channel_.formFeedLine();
  pageHeading();
}

void ReportPrinter::entry(records::AssetView asset) {
  // Leaving before the group test keeps an inactive asset from opening a group or setting off a
  // subtotal.
  if (isInactive(asset)) return;
  const std::string_view group = groupField(asset, selection_.selectionMethod);
  if (groupKey_.empty()) {
    // The string takes its own copy of the field, so the key does not depend on the record's
    // storage when the next asset is compared.
    groupKey_ = group;
  } else if (groupCount_ != 0 && groupKey_ != group) {
    // The subtotal prints groupKey_ and clears the group's sums, so it must come before the new
    // key is stored and this asset's cost is added.
    groupSubtotal();
    groupKey_ = group;
  }
  const long double cost = bookCost(asset, selection_.bookNumber);
  ++groupCount_;
  groupCost_ += cost;

  channel_.text(asset.text(field::assetNumber));
  channel_.moveTo(8);
  channel_.text(asset.text(field::classification));
  channel_.moveTo(11);
  // Twenty characters fill columns 11 to 30 and leave a gap before the location at 32.
  channel_.text(asset.text(field::description).substr(0, 20));
  channel_.moveTo(32);
  channel_.text(asset.text(field::location));
  channel_.moveTo(40);
  channel_.text(asset.text(field::userField1));
  channel_.moveTo(52);
  channel_.text(asset.text(field::userField2));
  channel_.moveTo(74);
  channel_.masked(kAmountMask, cost);
  channel_.moveTo(92);
  channel_.text(ActivityDate(static_cast<float>(asset.number(field::acquisitionDate))).printed());
  if (phase_ == Phase::Dispositions) {
    // Sales are added in the disposition section alone; in the acquisition section the sums stay
    // zero and totals() leaves them out.
    const long double sales = asset.number(field::salesPrice);
    groupSales_ += sales;
    channel_.moveTo(103);
    channel_.text(ActivityDate(static_cast<float>(asset.number(field::disposalDate))).printed());
    channel_.moveTo(113);
    channel_.text(asset.text(field::disposalCode));
    channel_.moveTo(116);
    channel_.masked(kAmountMask, sales);
  }
  channel_.endLine();
  pages_.count(page_lines::kDetailLine);
}

void ReportPrinter::totals(int count, const ExactSum& cost, const ExactSum& sales) {
  channel_.moveTo(53);
  const long double values[] = {static_cast<long double>(count), cost.value()};
  channel_.masked(kCountMask, values);
  if (phase_ == Phase::Dispositions) {
    channel_.moveTo(116);
    channel_.masked(kAmountMask, sales.value());
  }
  channel_.endLine();
  channel_.endLine();
}

void ReportPrinter::groupSubtotal() {
  channel_.endLine();
  channel_.moveTo(8);
  channel_.text(selection_.methodName + " : " + groupKey_);
  totals(groupCount_, groupCost_, groupSales_);
  pages_.count(page_lines::kGroupSubtotal);
  sectionCount_ += groupCount_;
  sectionCost_ += groupCost_;
  sectionSales_ += groupSales_;
  // A count of zero also tells endGroups() that no group is waiting, so a second call prints
  // nothing.
  groupCount_ = 0;
  groupCost_ = groupSales_ = ExactSum{};
}

void ReportPrinter::endGroups() {
  if (groupCount_ != 0) groupSubtotal();
}

void ReportPrinter::rule() {
  channel_.text(std::string(PrinterChannel::kWidth, '='));
  channel_.endLine();
}

void ReportPrinter::sectionTotal() {
  rule();
  channel_.endLine();
  channel_.text("GRAND");
  channel_.moveTo(8);
  channel_.text(selection_.methodName + " : ");
  totals(sectionCount_, sectionCost_, sectionSales_);
  pages_.count(page_lines::kSectionTotal);
}

// The acquisitions' cost is passed in because beginSection() has since cleared sectionCost_, which
// now holds the dispositions. sectionCost() returns a reference, so the caller must copy the
// acquisitions' sum before starting the next section.
void ReportPrinter::costSummary(const ExactSum& beginningCost, const ExactSum& acquisitionsCost) {
  ExactSum ending = beginningCost;
  ending += acquisitionsCost;
  // A beginning cost of 1000 with acquisitions of 300 and dispositions of 200 ends at 1100.
  ending -= sectionCost_;
  rule();
  rule();
  channel_.endLine();
  printPieceLine(channel_, kSummaryHeadings1);
  printPieceLine(channel_, kSummaryHeadings2);
  channel_.endLine();
  channel_.moveTo(28);
  const long double values[] = {beginningCost.value(), acquisitionsCost.value(), sectionCost_.value(), ending.value()};
  channel_.masked(kSummaryMask, values);
  channel_.endLine();
  pages_.count(page_lines::kCostSummary);
}

}  // namespace tx::activity

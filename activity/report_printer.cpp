#include "activity/report_printer.h"

#include <cmath>
#include <cstdio>

#include "activity/asset_activity.h"
#include "activity/report_pages.h"
#include "frame/number_forms.h"
#include "host/host.h"

namespace tx::activity {

namespace {

namespace field = records::master1;

constexpr std::string_view kAmountMask = "###,###,###.##";
constexpr std::string_view kCountMask = "Count: #####         ###,###,###.##";
constexpr std::string_view kSummaryMask =
    "###,###,###.##       ###,###,###.##       ###,###,###.##       ###,###,###.## ";

}  // namespace

ReportPrinter::ReportPrinter(ActivityModule& activity, const ReportSelection& selection, PrinterChannel& channel)
    : activity_(activity), selection_(selection), channel_(channel) {}

void ReportPrinter::EndWith(std::string_view text) {
  channel_.text(text);
  channel_.endLine();
}

void ReportPrinter::BeginSection(Phase phase) {
  phase_ = phase;
  groupKey_.clear();
  groupCount_ = sectionCount_ = 0;
  groupCost_ = groupSales_ = sectionCost_ = sectionSales_ = ExactSum{};
}

std::string ReportPrinter::MonthAndYear() const {
  const std::string year = numberText(static_cast<std::int16_t>(selection_.reportYear));
  return numberText(static_cast<std::int16_t>(activity_.company.yearEndMonth)) + "/" + year.substr(year.size() - 2);
}

void ReportPrinter::PageHeading() {
  pages_.newPage();
  const host::DateTime now = activity_.module.host().clock().now();
  char date[16], time[16];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", now.month % 100, now.day % 100, now.year % 10000);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour % 100, now.minute % 100, now.second % 100);
  channel_.moveTo(1);
  channel_.text(date);
  channel_.moveTo(13);
  channel_.text(time);
  channel_.moveTo(53);
  channel_.text(activity_.company.companyName);
  channel_.moveTo(121);
  channel_.text("PAGE");
  channel_.number(pages_.page());
  channel_.endLine();

  channel_.moveTo(46);
  EndWith("T A L L I X");
  channel_.moveTo(56);
  EndWith("Annual Activity Report");
  channel_.moveTo(56);
  EndWith("For Year Ending - " + MonthAndYear());

  // The method name stops before its first two blanks in a row.
  const std::string& method = selection_.methodName;
  const std::string line = "For All " + method.substr(0, method.find("  ")) + " using " + selection_.bookName;
  // Halves up, as the screens centre.
  channel_.moveTo(static_cast<int>(std::lround((132.0 - static_cast<double>(line.size())) / 2)));
  EndWith(line);
  pages_.count(page_lines::kPageHeading);
  ColumnHeadings();
}

void ReportPrinter::ColumnHeadings() {
  for (int i = 0; i < 3; ++i) channel_.endLine();
  channel_.moveTo(45);
  EndWith(std::string("Current ") + (phase_ == Phase::Acquisitions ? "Acquisitions" : "Dispositions") +
          " for Year Ending - " + MonthAndYear());
  channel_.endLine();

  channel_.text("TALLX  C");
  channel_.moveTo(15);
  channel_.text("DESCRIPTION");
  channel_.moveTo(31);
  channel_.text("LOCATION " + selection_.userField1Caption);
  channel_.moveTo(57);
  channel_.text(selection_.userField2Caption);
  channel_.moveTo(76);
  channel_.text("ACQUISITION");
  channel_.moveTo(90);
  channel_.text("ACQUISITION");
  channel_.moveTo(103);
  channel_.text("DISPOSAL");
  channel_.moveTo(113);
  channel_.text("D");
  channel_.moveTo(117);
  EndWith("SALES PRICE");

  channel_.moveTo(2);
  channel_.text("NO.");
  channel_.moveTo(8);
  channel_.text("L");
  channel_.moveTo(79);
  channel_.text("VALUE");
  channel_.moveTo(94);
  channel_.text("DATE");
  channel_.moveTo(105);
  channel_.text("DATE");
  channel_.moveTo(113);
  EndWith("S");
  channel_.endLine();
  pages_.count(page_lines::kColumnHeadings);
}

void ReportPrinter::BreakPageAt(int limit) {
  if (!pages_.reached(limit)) return;
  channel_.formFeedLine();
  PageHeading();
}

void ReportPrinter::Entry(const records::AssetRecords& asset) {
  if (IsInactive(asset)) return;
  const std::string_view group = GroupField(asset, selection_.selectionMethod);
  if (groupKey_.empty()) {
    groupKey_ = group;
  } else if (groupCount_ != 0 && groupKey_ != group) {
    GroupSubtotal();
    groupKey_ = group;
  }
  const long double cost = BookCost(asset, selection_.bookNumber);
  ++groupCount_;
  groupCost_ += cost;

  channel_.text(asset.text(field::assetNumber));
  channel_.moveTo(8);
  channel_.text(asset.text(field::classification));
  channel_.moveTo(11);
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

void ReportPrinter::Totals(int count, const ExactSum& cost, const ExactSum& sales) {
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

void ReportPrinter::GroupSubtotal() {
  channel_.endLine();
  channel_.moveTo(8);
  channel_.text(selection_.methodName + " : " + groupKey_);
  Totals(groupCount_, groupCost_, groupSales_);
  pages_.count(page_lines::kGroupSubtotal);
  sectionCount_ += groupCount_;
  sectionCost_ += groupCost_;
  sectionSales_ += groupSales_;
  groupCount_ = 0;
  groupCost_ = groupSales_ = ExactSum{};
}

void ReportPrinter::EndGroups() {
  if (groupCount_ != 0) GroupSubtotal();
}

void ReportPrinter::Rule() { EndWith(std::string(PrinterChannel::kWidth, '=')); }

void ReportPrinter::SectionTotal() {
  Rule();
  channel_.endLine();
  channel_.text("GRAND");
  channel_.moveTo(8);
  channel_.text(selection_.methodName + " : ");
  Totals(sectionCount_, sectionCost_, sectionSales_);
  pages_.count(page_lines::kSectionTotal);
}

void ReportPrinter::CostSummary(const ExactSum& beginningCost, const ExactSum& acquisitionsCost) {
  ExactSum ending = beginningCost;
  ending += acquisitionsCost;
  ending -= sectionCost_;
  Rule();
  Rule();
  channel_.endLine();
  channel_.moveTo(30);
  channel_.text("BEGINNING");
  channel_.moveTo(49);
  channel_.text("CURRENT YEAR");
  channel_.moveTo(71);
  channel_.text("CURRENT YEAR");
  channel_.moveTo(95);
  EndWith("ENDING");
  channel_.moveTo(32);
  channel_.text("COST");
  channel_.moveTo(49);
  channel_.text("ACQUISITIONS");
  channel_.moveTo(71);
  channel_.text("DISPOSITIONS");
  channel_.moveTo(96);
  EndWith("COST");
  channel_.endLine();
  channel_.moveTo(28);
  const long double values[] = {beginningCost.value(), acquisitionsCost.value(), sectionCost_.value(), ending.value()};
  channel_.masked(kSummaryMask, values);
  channel_.endLine();
  pages_.count(page_lines::kCostSummary);
}

}  // namespace tx::activity

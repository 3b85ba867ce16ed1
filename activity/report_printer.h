#pragma once
// The printed layout of the activity report: page headings, column
// headings, detail lines, group subtotals, section totals and the cost
// summary, with the report's own count of lines on a page (the amounts of
// activity/report_pages.h).
#include <string>

#include "activity/activity_module.h"
#include "activity/extraction.h"
#include "activity/report_selection.h"
#include "frame/exact_sum.h"
#include "frame/page_count.h"
#include "frame/printer_channel.h"
#include "frame/records.h"

namespace tx::activity {

class ReportPrinter {
 public:
  ReportPrinter(ActivityModule& activity, const ReportSelection& selection, PrinterChannel& channel);

  // Totals of both levels zero, no group yet.
  void beginSection(Phase phase);
  // The next page's heading and column headings.
  void pageHeading();
  // A form feed line and a new page heading once the count reaches `limit`
  // (one of the limits of activity/report_pages.h).
  void breakPageAt(int limit);
  // One listed asset: a new group when its group field changes, then its
  // detail line. Inactive assets ("I") print nothing.
  void entry(records::AssetView asset);
  // The subtotal of the last group, if it has entries.
  void endGroups();
  void sectionTotal();
  // Beginning cost, the acquisitions, the dispositions (this section) and
  // the ending cost.
  void costSummary(const ExactSum& beginningCost, const ExactSum& acquisitionsCost);
  void emptyLine() { channel_.endLine(); }

  const ExactSum& sectionCost() const { return sectionCost_; }

 private:
  void columnHeadings();
  void groupSubtotal();
  // "Count: ..." and the cost at column 53; in the disposition section the
  // sales at column 116; the line ended, then an empty line.
  void totals(int count, const ExactSum& cost, const ExactSum& sales);
  void rule();
  // A text at a column that ends its line.
  void lineAt(int column, std::string_view text);
  // " 6/86": the year-end month and the report year as headings show them.
  std::string monthAndYear() const;

  ActivityModule& activity_;
  const ReportSelection& selection_;
  PrinterChannel& channel_;
  Phase phase_ = Phase::Acquisitions;
  PageCount pages_;
  std::string groupKey_;
  int groupCount_ = 0;
  ExactSum groupCost_, groupSales_;
  int sectionCount_ = 0;
  ExactSum sectionCost_, sectionSales_;
};

}  // namespace tx::activity

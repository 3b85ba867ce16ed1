#pragma once
// The pages of one attachment schedule: its own page numbers (the first
// header prints page 1) and its own line count, which the header sets and
// the rows raise; a page break is simply another header. The line count is
// the layout's, not the number of lines sent: the amounts below say how far
// a header and a row count, and each schedule when a row breaks the page.
#include <span>
#include <string_view>

#include "form4562/form_layout.h"
#include "frame/exact_sum.h"
#include "frame/page_count.h"

namespace tx::form4562 {

struct ScheduleLayout {
  std::string_view title;
  int titleColumn;
  std::string_view pageLabel;  // at column 115, directly before the page number
  std::span<const Piece> headings1;
  std::span<const Piece> headings2;
  int headerLines;  // the line count a header leaves: kHeaderLines or kSection179HeaderLines
};

// The line count at which a schedule's page is full.
inline constexpr int kPageLines = 58;
// What a header leaves: after the page-start string it prints four lines
// (the title line, an empty line, two heading lines), which the Section 179
// schedules count as eight.
inline constexpr int kHeaderLines = 4;
inline constexpr int kSection179HeaderLines = 8;
// What each row adds.
inline constexpr int kRowLines = 1;
// The three line ends before the Part III schedule's TOTALS block.
inline constexpr int kListedTotalsLines = 3;

class SchedulePages {
 public:
  SchedulePages(FormLayout& out, const ScheduleLayout& layout) : out_(out), layout_(layout) {}

  // The page-start control string (at the end of a row that is still open),
  // the title line with the next page number, an empty line and the two
  // heading lines.
  void header();
  void countLines(int lines) { pages_.count(lines); }
  int lines() const { return pages_.lines(); }
  bool full() const { return pages_.reached(kPageLines); }

 private:
  FormLayout& out_;
  const ScheduleLayout& layout_;
  PageCount pages_;
};

// The amount columns a schedule adds up; each schedule uses those it prints.
struct ScheduleTotals {
  ExactSum costOrBasis;
  ExactSum deduction;  // current-year depreciation (amortization)
  ExactSum section179Expense;
};

// The TOTALS line of a recovery-property or amortization schedule: 132 "-"
// from column 1 on a line of their own, "TOTALS:" at the margin, the cost or
// basis total and the deduction total at their columns. The line stays open.
void printCostAndDeductionTotals(FormLayout& out, const ScheduleTotals& totals, int costColumn, int deductionColumn);

}  // namespace tx::form4562

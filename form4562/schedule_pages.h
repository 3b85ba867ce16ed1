#pragma once
// The pages of one attachment schedule: its own page numbers (the first
// header prints page 1) and its own line count, which the header sets and
// the rows raise; a page break is simply another header. The line count is
// the layout's, not the number of lines sent: each schedule says how far a
// header counts and when a row breaks the page.
#include <cstdint>
#include <span>
#include <string_view>

#include "form4562/form_print.h"
#include "frame/exact_sum.h"

namespace tx::form4562 {

// A text at a column; the schedules' and Form 4562-A's heading lines are
// tables of them.
struct Piece {
  int column;
  std::string_view text;
};

struct ScheduleLayout {
  std::string_view title;
  int titleColumn;
  std::string_view pageLabel;  // at column 115, directly before the page number
  std::span<const Piece> headings1;
  std::span<const Piece> headings2;
  std::int16_t headerLines;  // the line count a header leaves
};

// The line count at which a schedule's page is full.
inline constexpr std::int16_t kPageLines = 58;

class SchedulePages {
 public:
  SchedulePages(FormPrint& print, const ScheduleLayout& layout) : print_(print), layout_(layout) {}

  // The page-start control string (at the end of a row that is still open),
  // the title line with the next page number, an empty line and the two
  // heading lines.
  void header();
  void countLines(int lines) { lines_ = static_cast<std::int16_t>(lines_ + lines); }
  std::int16_t lines() const { return lines_; }
  bool full() const { return lines_ >= kPageLines; }

 private:
  FormPrint& print_;
  const ScheduleLayout& layout_;
  std::int16_t page_ = 0;
  std::int16_t lines_ = 0;
};

// The amount columns a schedule adds up; each schedule uses those it prints.
struct ScheduleTotals {
  ExactSum costOrBasis;
  ExactSum deduction;  // current-year depreciation (amortization)
  ExactSum section179Expense;
};

// The pieces of one line, each at its column; then the line ends.
void printHeadingLine(FormPrint& print, std::span<const Piece> pieces);
// 132 "-" from column 1, on a line of their own (an open line is ended first).
void printFullRule(FormPrint& print);

}  // namespace tx::form4562

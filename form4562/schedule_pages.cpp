#include "form4562/schedule_pages.h"

#include <string>

namespace tx::form4562 {

void printHeadingLine(FormPrint& print, std::span<const Piece> pieces) {
  for (const Piece& piece : pieces) print.at(piece.column, piece.text);
  print.endLine();
}

void printFullRule(FormPrint& print) { print.at(1, std::string(PrinterChannel::kWidth, '-')); }

void SchedulePages::header() {
  print_.printer.pageStart();
  ++page_;
  print_.at(layout_.titleColumn, layout_.title);
  print_.at(115, layout_.pageLabel);
  print_.printer.number(page_);
  print_.endLine();
  print_.endLine();
  printHeadingLine(print_, layout_.headings1);
  printHeadingLine(print_, layout_.headings2);
  lines_ = layout_.headerLines;
}

}  // namespace tx::form4562

#include "form4562/section179_line.h"

namespace tx::form4562 {

namespace {

constexpr long kRows = 5;  // an asset row or a bar row each

void barRows(FormPrint& print, std::span<const int> columns, long count) {
  for (long row = 0; row < count; ++row) {
    for (const int column : columns) print.at(column, "|");
    print.endLine();
  }
}

}  // namespace

void printSection179Line(FormPrint& print, LineList& list, const Section179Line& line) {
  print.at(kMargin, "1");
  if (list.empty()) {
    barRows(print, line.barColumns, line.emptyBars);
  } else if (list.count() <= line.onForm) {
    for (const long record : list) {
      line.assetRow(print, print.asset(record));
      print.endLine();
    }
    barRows(print, line.barColumns, kRows - list.count());
    list.resetCount();
  } else {
    barRows(print, line.barColumns, 2);
    line.seeAttachedRow(print);
    print.endLine();
    barRows(print, line.barColumns, 3);
  }
}

}  // namespace tx::form4562

#include "form4562/section179_line.h"

namespace tx::form4562 {

namespace {

constexpr long kRows = 5;  // an asset row or a bar row each

void barRows(FormLayout& out, std::span<const int> columns, long count) {
  for (long row = 0; row < count; ++row) {
    for (const int column : columns) out.at(column, "|");
    out.endLine();
  }
}

}  // namespace

void printSection179Line(FormLayout& out, const LineList& list, bool onAttachment, const Section179Line& line) {
  out.at(kMargin, "1");
  if (list.empty()) {
    barRows(out, line.barColumns, line.emptyBars);
  } else if (!onAttachment) {
    for (const KeptAsset& asset : list) {
      line.assetRow(out, asset);
      out.endLine();
    }
    barRows(out, line.barColumns, kRows - list.count());
  } else {
    barRows(out, line.barColumns, 2);
    line.seeAttachedRow(out);
    out.endLine();
    barRows(out, line.barColumns, 3);
  }
}

}  // namespace tx::form4562

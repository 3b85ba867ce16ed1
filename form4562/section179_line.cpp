#include "form4562/section179_line.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tx::form4562 {

namespace {

constexpr long kRows = 5;  // an asset row or a bar row each

// A text or an amount at a column of a row.
struct RowPiece {
  int column;
  std::string_view text;
  std::optional<long double> amount = std::nullopt;
};

// The pieces and the bars of one row, left to right; the line ends.
void printRow(FormLayout& out, const Section179Line& line, std::vector<RowPiece> pieces) {
  for (const int column : line.barColumns) pieces.push_back({column, "|"});
  // The bars were appended last, so sorting puts them between the texts and amounts. Two pieces at
  // the same column would have no guaranteed order.
  std::ranges::sort(pieces, {}, &RowPiece::column);
  for (const RowPiece& piece : pieces) {
    // An amount that is present wins over the text, even when it is zero.
    if (piece.amount) out.amountAt(piece.column, *piece.amount);
    else out.at(piece.column, piece.text);
  }
  out.endLine();
}

void barRows(FormLayout& out, const Section179Line& line, long count) {
  for (long row = 0; row < count; ++row) printRow(out, line, {});
}

void assetRow(FormLayout& out, const Section179Line& line, const KeptAsset& asset) {
  std::vector<RowPiece> pieces{{line.descriptionColumn, asset.description.view()},
                               {line.costColumn, "", asset.cost.value()},
                               {line.expenseColumn, "", asset.section179Expense}};
  if (line.dateColumn) pieces.push_back({line.dateColumn, asset.dateText.view()});
  printRow(out, line, std::move(pieces));
}

}  // namespace

void printSection179Line(FormLayout& out, const Section179Line& line, const LineList& list, bool onAttachment,
                         long double costTotal, float expenseTotal) {
  out.at(kMargin, "1");
  if (list.empty()) {
    barRows(out, line, line.emptyBars);
  } else if (!onAttachment) {
    for (const KeptAsset& asset : list) assetRow(out, line, asset);
    // Two assets leave 5 - 2 = 3 bar rows; with five or more the count is zero or negative and no
    // bar row is printed.
    barRows(out, line, kRows - list.count());
  } else {
    barRows(out, line, 2);
    printRow(out, line,
             {{line.seeAttachedColumn, "See Attached"},
              {line.costColumn, "", costTotal},
              {line.expenseColumn, "", expenseTotal}});
    barRows(out, line, 3);
  }
}

}  // namespace tx::form4562

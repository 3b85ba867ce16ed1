#pragma once
// What the printed pages of the form report share: the module and its
// printer channel, the sequence file, the line assignment with its form
// totals, re-reading an asset by record number, and the layout conventions
// of the forms: pieces at columns, amounts through the amount mask (16
// columns), rules of 123 "-" at the margin (column 10), runs of dots, and
// the heading pieces that Form 4562 and Form 4562-A have in common.
//
// Page starts: the run writes the page-start control string between page 1,
// page 2 and Form 4562-A, and once after the last page; every attachment
// page begins with one of its own (its header writes it).
#include <optional>
#include <string_view>
#include <vector>

#include "form4562/asset_values.h"
#include "form4562/form_lines.h"
#include "form4562/form_totals.h"
#include "frame/module.h"
#include "frame/printer_channel.h"
#include "frame/sequence_file.h"

namespace tx::form4562 {

inline constexpr int kMargin = 10;       // the printer left margin
inline constexpr int kRuleLength = 123;  // columns 10-132

struct FormPrint {
  Module& module;
  PrinterChannel& printer;
  const SequenceFile& sequence;
  FormLines& lines;  // the printing sets some list counts back to 0
  TaxYearWindow window;
  FormTotals totals;
  double lowestAssetNumber = 0;

  // Record `recordNumber` of both master files, read again (step ReadMaster).
  AssetValues asset(long recordNumber);
  // Form 4562 lines 2 and 5 from every asset of the listed-property list.
  // The first call reads the list as it stands and keeps the totals and
  // which of its assets are automobiles; later calls give the same totals
  // without reading the assets again.
  const ListedTotals& listedTotals();
  // The assets of the listed-property list in the order the forms print them:
  // the automobiles (code "A") first, then every other one, each in list
  // order. Each asset is read once: which group it is in is known from
  // listedTotals().
  template <class Visit>
  void forEachListedAsset(Visit&& visit) {
    listedTotals();
    for (const bool automobiles : {true, false}) {
      std::size_t entry = 0;
      for (const long recordNumber : lines.lists.listed)
        if (listedAutomobiles[entry++] == automobiles) visit(asset(recordNumber));
    }
  }

  // A text at a column (the line is ended first when it is already past it).
  void at(int column, std::string_view text);
  // An amount through the amount mask at a column.
  void amountAt(int column, long double value);
  // `count` dots directly after the text before them.
  void dots(int count);
  void endLine() { printer.endLine(); }
  // 123 "-" from the margin, as a line.
  void rule();

  // "1 9 8 6" for tax year 86: "1 9 ", the first digit, a blank, the second.
  void yearPiece(int column);
  // "Name - " and the company name (30 characters) at the margin,
  // "Identifying number - " and the number at 82; the line ends.
  void nameLine();
  // "Business or activity to which this form relates - " and the text at the
  // margin, then `attachment` ("Attachment No. 67") at 103, on the next line
  // when the text reaches past column 102; the line ends.
  void businessLine(std::string_view attachment);

  // What listedTotals() keeps: the totals, and a flag a list entry.
  std::optional<ListedTotals> keptListedTotals = std::nullopt;
  std::vector<bool> listedAutomobiles = {};
};

}  // namespace tx::form4562

#include "form4562/form_print.h"

#include <string>

#include "frame/asset_reread.h"

namespace tx::form4562 {

namespace {

// Characters first..first+length-1 (1-based) of a text, as far as it has them.
std::string_view mid(std::string_view text, std::size_t first, std::size_t length) {
  if (first > text.size()) return {};
  return text.substr(first - 1, length);
}

}  // namespace

AssetValues FormPrint::asset(long recordNumber) {
  // An asset number below the lowest names no record: it reads as zero
  // bytes, as a record past the end of the files does.
  if (recordNumber < 1) return assetValues(records::AssetRecords{}, lowestAssetNumber);
  // Every value the pages print is of master 1.
  return assetValues(readMaster1Record(module, recordNumber), lowestAssetNumber);
}

const ListedTotals& FormPrint::listedTotals() {
  if (!keptListedTotals) {
    ListedTotals totals;
    for (long record : lines.lists.listed) {
      const AssetValues listed = asset(record);
      totals.add(listed, window);
      listedAutomobiles.push_back(listed.isAutomobile());
    }
    keptListedTotals = totals;
  }
  return *keptListedTotals;
}

void FormPrint::at(int column, std::string_view text) {
  printer.moveTo(column);
  printer.text(text);
}

void FormPrint::amountAt(int column, long double value) {
  printer.moveTo(column);
  printer.amount(value);
}

void FormPrint::dots(int count) { printer.text(std::string(static_cast<std::size_t>(count), '.')); }

void FormPrint::rule() {
  at(kMargin, std::string(kRuleLength, '-'));
  printer.endLine();
}

void FormPrint::yearPiece(int column) {
  const std::string_view year = sequence.taxYear;
  std::string piece = "1 9 ";
  piece.append(mid(year, 1, 1)).append(" ").append(mid(year, 2, 1));
  at(column, piece);
}

void FormPrint::nameLine() {
  at(kMargin, "Name - " + std::string(module.company.text(records::company::name)));
  at(82, "Identifying number - " + sequence.identifyingNumber);
  printer.endLine();
}

void FormPrint::businessLine(std::string_view attachment) {
  at(kMargin, "Business or activity to which this form relates - " + sequence.business);
  at(103, attachment);
  printer.endLine();
}

}  // namespace tx::form4562

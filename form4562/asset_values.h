#pragma once
// One asset as the line assignment sees it: the fields of its IRS book and
// of master 1 that the form reads, and the values derived from them, made
// once per asset the pass selects.
#include <string_view>

#include "form4562/kept_asset.h"
#include "frame/records.h"

namespace tx::form4562 {

// The months of the tax year as year-month numbers YYMM, both inclusive:
// calendar years from YY01 to YY12; a year ending in month m from
// YY(m+1) to month m of the following year (a June year of 86: 8607 to 8706).
struct TaxYearWindow {
  int firstMonth = 0;
  int lastMonth = 0;

  // The tax year text of the sequence file (its numeric value) and the
  // year-end month of the company record.
  static TaxYearWindow of(std::string_view taxYear, int yearEndMonth);

  bool thisYear(int yearMonth) const { return firstMonth <= yearMonth && yearMonth <= lastMonth; }
  bool afterThisYear(int yearMonth) const { return yearMonth > lastMonth; }
};

struct AssetValues {
  long recordNumber = 0;  // the record the pass read, in both master files
  int yearMonth = 0;      // YY * 100 + MM from the date text
  int period = 0;         // the recovery period's numeric value (0 when it is no number)

  char method = ' ';         // book 1 depreciation method code
  char listedCode = ' ';     // "A" automobile, "L" other listed property
  char status = ' ';         // "I": on no line
  char propertyClass = ' ';  // "R" / "H" real property, "A" amortizable

  // What a line list keeps of the asset for the pages, placedInServiceThisYear
  // aside: keptFor() sets that.
  KeptAsset kept;

  ExactValue cost() const { return kept.cost.exact(); }
  ExactValue currentDepreciation() const { return kept.currentDepreciation.exact(); }
  float section179Expense() const { return kept.section179Expense; }
  ExactValue basis() const { return kept.basis(); }

  KeptAsset keptFor(const TaxYearWindow& window) const;

  bool isMacrs() const { return method == 'Z' || method == 'V'; }
  bool isAcrs() const { return method == 'A' || method == 'M' || method == 'L' || method == 'T'; }
  bool isListed() const { return listedCode == 'A' || listedCode == 'L'; }
};

// The asset of record `recordNumber` as the pass read it.
AssetValues assetValues(records::AssetView asset, long recordNumber);

}  // namespace tx::form4562

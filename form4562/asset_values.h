#pragma once
// One asset as the form sees it: the fields of its IRS book and of master 1
// that the form reads, and the values derived from them. Made once per
// asset by the line assignment and again for every printed asset row from
// the records re-read by record number.
#include <string>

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
  bool beforeThisYear(int yearMonth) const { return yearMonth < firstMonth; }
  bool afterThisYear(int yearMonth) const { return yearMonth > lastMonth; }
};

struct AssetValues {
  // Record number in both master files: value(asset number) - value(lowest)
  // + 1. Below 1 it is 0: no record has that number, and it re-reads as a
  // record of zero bytes, as a number past the end of the files does.
  long recordNumber = 0;
  std::string assetNumber;  // 5 characters as stored
  std::string description;  // 25 characters as stored
  std::string dateText;     // "MM/DD/YY", "00/00/00" without a date
  int yearMonth = 0;        // YY * 100 + MM from the date text
  std::string periodText;   // the recovery period, 2 characters as stored
  int period = 0;           // its numeric value (0 when it is no number)

  char method = ' ';         // book 1 depreciation method code
  char listedCode = ' ';     // "A" automobile, "L" other listed property
  char status = ' ';         // "I": on no line
  char propertyClass = ' ';  // "R" / "H" real property, "A" amortizable
  char creditBasisFlag = ' ';

  long double cost = 0;                 // book 1 cost
  float section179Expense = 0;          // book 1, single as stored
  long double currentDepreciation = 0;  // book 1
  long double investmentTaxCredit = 0;
  // cost - Section 179 expense, less half the investment tax credit when the
  // credit basis flag is "Y" and the year placed in service is 83 to 99.
  long double basis = 0;
  // cost - Section 179 expense, without the credit reduction (the recovery-
  // property attachments).
  long double basisBeforeCredit = 0;

  bool isMacrs() const { return method == 'Z' || method == 'V'; }
  bool isAcrs() const { return method == 'A' || method == 'M' || method == 'L' || method == 'T'; }
  bool isListed() const { return listedCode == 'A' || listedCode == 'L'; }
  bool isAutomobile() const { return listedCode == 'A'; }
};

// The lowest asset number of the company record, as a value.
double lowestAssetNumber(const records::CompanyRecord& company);

AssetValues assetValues(const records::AssetRecords& asset, double lowestAssetNumber);

}  // namespace tx::form4562

#include "form4562/asset_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "frame/function_library.h"

namespace tx::form4562 {

namespace {

using records::master1::acquisitionDate;
using records::master1::assetNumber;
using records::master1::creditBasisFlag;
using records::master1::description;
using records::master1::investmentTaxCredit;
using records::master1::propertyClass;
using records::master1::statusCode;

char codeOf(const records::AssetRecords& asset, const records::Field& field) { return asset.text(field).front(); }

// A record number rounded to the nearest whole number; below 0 it is 0,
// and it is held to what a list entry keeps.
long recordNumberOf(double value) {
  if (!(value >= 0)) return 0;
  constexpr auto kLargest = std::numeric_limits<std::uint32_t>::max();
  if (value >= kLargest) return kLargest;
  return std::lround(value);
}

}  // namespace

TaxYearWindow TaxYearWindow::of(std::string_view taxYear, int yearEndMonth) {
  // A tax year has two digits, and so have the years of the files' dates:
  // from 100 on a year lies after every one of them, below -1 before every
  // one. Held to -100..100 it keeps that meaning and its months stay in range.
  constexpr double kBeyondEveryDate = 100;
  const double year = std::fmin(std::fmax(textValue(taxYear), -kBeyondEveryDate), kBeyondEveryDate);
  const int base = static_cast<int>(year) * 100;
  if (yearEndMonth == 12) return {base + 1, base + 12};
  return {base + yearEndMonth + 1, base + yearEndMonth + 100};
}

double lowestAssetNumber(const records::CompanyRecord& company) {
  return textValue(company.text(records::company::lowestAssetNumber));
}

AssetValues assetValues(const records::AssetRecords& asset, double lowestAssetNumber) {
  const records::BookFields& irs = records::book(1);
  AssetValues v;
  v.assetNumber = asset.text(assetNumber);
  v.recordNumber = recordNumberOf(textValue(v.assetNumber) - lowestAssetNumber + 1);
  v.description = asset.text(description);
  v.dateText = dateText(static_cast<float>(asset.number(acquisitionDate)));
  const std::string_view yearText = std::string_view(v.dateText).substr(6, 2);
  v.yearMonth = static_cast<int>(textValue(yearText)) * 100 + static_cast<int>(textValue(v.dateText.substr(0, 2)));
  v.periodText = asset.text(irs.recoveryPeriod);
  v.period = static_cast<int>(std::clamp(std::floor(textValue(v.periodText)), -1e9, 1e9));

  v.method = codeOf(asset, irs.method);
  v.listedCode = codeOf(asset, irs.listedPropertyCode);
  v.status = codeOf(asset, statusCode);
  v.propertyClass = codeOf(asset, propertyClass);
  v.creditBasisFlag = codeOf(asset, creditBasisFlag);

  v.cost = asset.number(irs.cost);
  v.section179Expense = static_cast<float>(asset.number(irs.section179Expense));
  v.currentDepreciation = asset.number(irs.currentDepreciation);
  v.investmentTaxCredit = asset.number(investmentTaxCredit);
  v.basisBeforeCredit = v.cost - v.section179Expense;
  v.basis = v.basisBeforeCredit;
  if (v.creditBasisFlag == 'Y' && yearText > "82") v.basis -= 0.5L * v.investmentTaxCredit;
  return v;
}

}  // namespace tx::form4562

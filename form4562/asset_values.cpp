#include "form4562/asset_values.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/function_library.h"
#include "frame/mbf.h"

namespace tx::form4562 {

namespace {

using records::master1::acquisitionDate;
using records::master1::assetNumber;
using records::master1::creditBasisFlag;
using records::master1::description;
using records::master1::investmentTaxCredit;
using records::master1::propertyClass;
using records::master1::statusCode;

char codeOf(records::AssetView asset, const records::Field& field) { return asset.text(field).front(); }

// A single field as the float it is.
float singleField(records::AssetView asset, const records::Field& field) {
  if (field.encoding == records::Encoding::Single) return mbf::decodeSingleToFloat(asset.at(field));
  return static_cast<float>(asset.number(field));
}

// An amount field (an 8-byte MBF double) as the record stores it.
StoredAmount storedAmount(records::AssetView asset, const records::Field& field) {
  return StoredAmount::at(asset.at(field));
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

KeptAsset AssetValues::keptFor(const TaxYearWindow& window) const {
  KeptAsset entry = kept;
  entry.placedInServiceThisYear = window.thisYear(yearMonth);
  return entry;
}

AssetValues assetValues(records::AssetView asset, long recordNumber) {
  const records::BookFields& irs = records::book(1);
  AssetValues v;
  v.recordNumber = recordNumber;
  KeptAsset& kept = v.kept;
  kept.assetNumber = asset.text(assetNumber);
  kept.description = asset.text(description);
  kept.dateText = std::string_view(dateText(singleField(asset, acquisitionDate)));
  const std::string_view date = kept.dateText.view();
  const std::string_view yearText = date.substr(6, 2);
  v.yearMonth = static_cast<int>(textValue(yearText)) * 100 + static_cast<int>(textValue(date.substr(0, 2)));
  const std::string_view periodText = asset.text(irs.recoveryPeriod);
  kept.periodText = periodText;
  v.period = static_cast<int>(std::clamp(std::floor(textValue(periodText)), -1e9, 1e9));

  v.method = codeOf(asset, irs.method);
  v.listedCode = codeOf(asset, irs.listedPropertyCode);
  v.status = codeOf(asset, statusCode);
  v.propertyClass = codeOf(asset, propertyClass);

  kept.cost = storedAmount(asset, irs.cost);
  kept.section179Expense = singleField(asset, irs.section179Expense);
  kept.currentDepreciation = storedAmount(asset, irs.currentDepreciation);
  kept.investmentTaxCredit = storedAmount(asset, investmentTaxCredit);
  kept.creditReducesBasis = codeOf(asset, creditBasisFlag) == 'Y' && yearText > "82";
  kept.automobile = v.listedCode == 'A';
  return v;
}

}  // namespace tx::form4562

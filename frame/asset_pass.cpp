/*
 * Walks the asset records in ascending number and hands the ones the selection accepts to the
 * caller's step. The asset-number bounds become spans of record numbers before the loop starts, so
 * stretches outside them are stepped over without a read. The loop ends when the spans or the
 * records run out, and each record read passes the counter and a console checkpoint before the
 * next.
 */
#include "frame/asset_pass.h"

#include <algorithm>
#include <cmath>

#include "frame/asset_reread.h"
#include "frame/function_library.h"
#include "frame/number_forms.h"
#include "frame/record_counter.h"
#include "frame/screens.h"

namespace tx {

namespace {

using records::company::highestAssetNumber;
using records::company::lowestAssetNumber;

void showExtractionScreen(Module& module) {
  showFramedScreen(module);
  module.useColour(module.params().titleColour);
  showText(module, 12, 35, "E X T R A C T");
  module.useNormalColour();
}

}  // namespace

void runAssetPass(Module& module, const SequenceFile& sequence, AssetNumberSource assetNumberSource,
                  const PerAssetStep& perAsset) {
  const std::string lowest(module.company().text(lowestAssetNumber));
  const std::string highest(module.company().text(highestAssetNumber));
  const double lowestValue = textValue(lowest);
  const long recordCount = module.company().assetRecordCount();
  std::vector<AssetNumberRange> ranges = prepareRanges(sequence.criteria);
  // This can stop before the last range and leave later bounds untouched, so recordOf limits them
  // again.
  clampRanges(ranges, lowest, highest);
  // The record numbers of the range bounds, worked out once, not per record.
  struct RecordSpan {
    double first, last;
  };
  std::vector<RecordSpan> spans;
  // Kept within 0 ... N + 1, which positions the same way and always converts to a record number.
  const auto recordOf = [&](const std::string& bound) {
    // Asset numbers are taken to run without gaps from record 1: with lowest 100, the bound 105
    // gives 105 - 100 + 1 = record 6.
    return std::clamp(textValue(bound) - lowestValue + 1, 0.0, static_cast<double>(std::max(recordCount, 0L) + 1));
  };
  for (const AssetNumberRange& r : ranges) spans.push_back({recordOf(r.start), recordOf(r.end)});
  const AssetSelection selection(sequence.criteria, sequence.reportCode, assetNumberSource);

  showExtractionScreen(module);
  showText(module, 14, 30,
           "Drive " + module.params().dataDrive.substr(0, 1) + std::string(10, ' ') + "of " +
               printedNumber(recordCount, Precision::Single));

  RecordCounter counter(module.console(), 14, 39);
  std::size_t range = 0;
  for (long record = 1;; ++record) {
    if (!spans.empty()) {
      // Skip to the next range that can still hold records from here on.
      while (range < spans.size()) {
        const RecordSpan& r = spans[range];
        if (r.first > r.last || r.last < record) {
          ++range;
        } else {
          // Taking the larger keeps overlapping spans from reading a record twice: after 3-8, the
          // span 5-10 goes on at 9. After 3-5, the span 9-12 moves record from 6 to 9.
          record = std::max(record, std::lround(r.first));
          break;
        }
      }
      if (range == spans.size()) return;
    }
    if (record > recordCount) return;
    const records::AssetView asset = readAssetRecords(module, record);
    if (selection.selects(asset)) perAsset(asset, record);
    counter.show(record);
    module.console().checkpoint();
  }
}

void showSortingScreen(Module& module) {
  module.useColour(module.params().titleColour);
  showText(module, 12, 35, kSortingTitle);
  module.useNormalColour();
}

}  // namespace tx

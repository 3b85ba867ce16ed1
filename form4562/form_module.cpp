#include "form4562/form_module.h"

#include "form4562/asset_values.h"
#include "form4562/capacity_notice.h"
#include "form4562/form_print.h"
#include "form4562/line_assignment.h"
#include "form4562/page1.h"
#include "form4562/page2.h"
#include "form4562/string_space.h"
#include "frame/asset_pass.h"
#include "frame/printing_frame.h"
#include "frame/startup.h"

namespace tx::form4562 {

namespace {

// Thrown by the per-asset step to end the pass when the store runs short.
struct StoreShort {};

// The asset pass with the line assignment as its per-asset step. False when
// the store ran short and the pass stopped early.
bool assignAssets(Module& module, const SequenceFile& sequence, const TaxYearWindow& window, FormLines& lines) {
  const double lowest = lowestAssetNumber(module.company);
  AssetPassSteps steps;
  steps.perAsset = [&](records::AssetRecords& asset, long) {
    if (assignAsset(lines, window, assetValues(asset, lowest)) != Assigned::Done) throw StoreShort{};
  };
  try {
    runAssetPass(module, sequence, AssetNumberSource::Master1, steps);
  } catch (const StoreShort&) {
    return false;
  }
  return true;
}

}  // namespace

// Start-up, the asset pass with the line assignment, the printing frame (no
// paper-alignment prompt after the capacity notice), the form totals and the
// pages, each after the page-start control string but the first, which
// also follows the last one. The return to the menu follows.
void runForm4562(Module& module) {
  FormLines lines(stringSpaceSetting());
  const SequenceFile sequence = startUpForm4562(module);
  const TaxYearWindow window =
      TaxYearWindow::of(sequence.taxYear, static_cast<int>(module.company.number(records::company::yearEndMonth)));
  if (assignAssets(module, sequence, window, lines)) {
    showSortingScreen(module);
    preparePrinting(module);
  } else {
    showCapacityNotice(module);
    armPause(module);
  }
  PrinterChannel printer = openPrinter(module);
  FormPrint print{module, printer, sequence, lines, window, {}, lowestAssetNumber(module.company)};
  print.totals = formTotals(lines, print.listedTotals(), static_cast<float>(sequence.line7Amount),
                            static_cast<float>(sequence.line8Amount));
  printPage1(print);
  printer.pageStart();
  printPage2(print);
  printer.pageStart();
}

}  // namespace tx::form4562

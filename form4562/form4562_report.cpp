#include "form4562/form4562_report.h"

#include "form4562/asset_values.h"
#include "form4562/capacity_notice.h"
#include "form4562/form_4562a.h"
#include "form4562/form_data.h"
#include "form4562/form_layout.h"
#include "form4562/form_startup.h"
#include "form4562/line_assignment.h"
#include "form4562/page1.h"
#include "form4562/page2.h"
#include "form4562/schedules.h"
#include "form4562/string_space.h"
#include "frame/asset_pass.h"
#include "frame/printer_channel.h"
#include "frame/printing_frame.h"
#include "frame/records.h"
#include "host/host.h"

namespace tx::form4562 {

namespace {

// Thrown by the per-asset step to end the pass when the store runs short.
struct StoreShort {};

}  // namespace

// Start-up, the asset pass with the line assignment, then the printing.
void Form4562Report::work() {
  lines_.emplace(stringSpaceSetting(module_.host().settings()));  // a size too large stops before anything is done
  sequence_ = startUp(module_);
  window_ = TaxYearWindow::of(sequence_.taxYear, module_.company().yearEndMonth());
  printReport(assignAssets());
}

bool Form4562Report::assignAssets() {
  const auto assign = [&](records::AssetView asset, long recordNumber) {
    if (assignAsset(*lines_, window_, assetValues(asset, recordNumber)) != Assigned::Done) throw StoreShort{};
  };
  try {
    runAssetPass(module_, sequence_, AssetNumberSource::Master1, assign);
  } catch (const StoreShort&) {
    return false;
  }
  return true;
}

// The form totals and what the pages print, all worked out before the
// printing frame (after the capacity notice without the paper-alignment
// prompt) opens the printer; then page 1, page 2, Form 4562-A and the
// attachment schedules, each page after the page-start control string but
// the first; the string also follows the last page. The pages read no
// record: each list entry keeps what they print of its asset.
void Form4562Report::printReport(bool complete) {
  const FormData data = formData(*lines_, sequence_, module_.company().text(records::company::name));
  if (complete) {
    showSortingScreen(module_);
    preparePrinting(module_);
  } else {
    showCapacityNotice(module_);
    armPause(module_);
  }
  PrinterChannel printer(module_);
  FormLayout out(printer);
  printPage1(out, data);
  out.pageStart();
  printPage2(out, data);
  out.pageStart();
  printForm4562A(out, data);
  printSchedules(out, data);  // each schedule page begins with its own page-start string
  out.pageStart();
  printer.finish();
}

int Form4562Report::returnToMenu() { return form4562::returnToMenu(module_); }

}  // namespace tx::form4562

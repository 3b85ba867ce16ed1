#include "activity/activity_printing.h"

#include "activity/extraction.h"
#include "activity/key_hint.h"
#include "activity/report_pages.h"
#include "activity/report_printer.h"
#include "frame/asset_reread.h"
#include "frame/channels.h"
#include "frame/printing_frame.h"
#include "frame/screens.h"

namespace tx::activity {

namespace {

void showPrinting(MessageBoard& board) { board.showCentred("P R I N T I N G", 14, board.highlightAttribute); }

// The ready screen; Esc leaves before the printer is opened.
void waitUntilReady(ActivityModule& activity) {
  MessageBoard& board = activity.board;
  board.showCentredPair("R E A D Y    T O    P R I N T", 14, "Press any key to continue", 17, board.highlightAttribute);
  if (waitForKey(activity.module) == host::keys::Esc) throw LeaveForMenu{};
  board.blankRow(14);
  board.blankRow(17);
  showPrinting(board);
  board.blankRow(17);
  board.blankRow(24);
}

void showStopHint(Module& module) { showKeyHint(module, 22, "Press the ", "F10", " key to stop printing"); }

// F10 while the report prints: Y ejects the page and leaves for the menu,
// N goes on where the report was.
void confirmStopPrinting(ActivityModule& activity, PrinterChannel& channel) {
  Module& module = activity.module;
  MessageBoard& board = activity.board;
  board.showCentred("Are you sure you want to stop printing (Y/N) ?", 20, board.highlightAttribute);
  if (waitForYesNo(module, false) == YesNo::Yes) {
    channel.formFeedLine();
    throw LeaveForMenu{};
  }
  board.blankRow(20);
  board.showCentred("Press the F10 key to stop printing", 24, board.normalAttribute);
}

// One section from its sorted list; `pageLimit` is the count at which a
// detail line goes on a new page.
void printSection(ActivityModule& activity, ReportPrinter& printer, const ActivityList& list, int pageLimit) {
  for (long recordNumber : list) {
    const records::AssetView asset = readAssetRecords(activity.module, recordNumber);
    printer.breakPageAt(pageLimit);
    printer.entry(asset);
  }
  printer.endGroups();
}

// F10 asks whether to stop printing while this lives; the printer channel
// it ejects a page on lives as long.
class StopKey {
 public:
  StopKey(ActivityModule& activity, PrinterChannel& channel) : console_(activity.module.console()) {
    console_.arm(host::keys::F10, [&activity, &channel] { confirmStopPrinting(activity, channel); });
  }
  ~StopKey() { console_.disarm(host::keys::F10); }
  StopKey(const StopKey&) = delete;
  StopKey& operator=(const StopKey&) = delete;

 private:
  host::Console& console_;
};

// From the opening of the printer to its close after the last page.
void printSections(ActivityModule& activity, const ActivityList& acquisitions, Extraction& extraction,
                   const ReportSelection& selection) {
  Module& module = activity.module;
  PrinterChannel channel(module);
  showStopHint(module);
  const StopKey stopKey(activity, channel);

  ReportPrinter printer(activity, selection, channel);
  printer.beginSection(Phase::Acquisitions);
  printer.pageHeading();
  printSection(activity, printer, acquisitions, page_lines::kAcquisitionLimit);
  printer.breakPageAt(page_lines::kAcquisitionLimit);
  printer.sectionTotal();
  printer.breakPageAt(page_lines::kAcquisitionLimit);

  const ActivityList dispositions = extraction.extract(Phase::Dispositions);
  const ExactSum acquisitionsCost = printer.sectionCost();
  printer.beginSection(Phase::Dispositions);
  showPrinting(activity.board);
  channel.formFeedLine();
  printer.pageHeading();
  printSection(activity, printer, dispositions, page_lines::kDispositionLimit);
  printer.breakPageAt(page_lines::kDispositionTotalsLimit);
  printer.emptyLine();
  printer.sectionTotal();
  printer.costSummary(extraction.beginningCost(), acquisitionsCost);
  channel.formFeedLine();
  channel.finish();  // the printout has ended: a printer command's status is looked at
  module.channels().closeAll();
}

}  // namespace

void printActivityReport(ActivityModule& activity, const ReportSelection& selection) {
  Extraction extraction(activity, selection);
  extraction.prepare();
  const ActivityList acquisitions = extraction.extract(Phase::Acquisitions);
  waitUntilReady(activity);
  printSections(activity, acquisitions, extraction, selection);
  // Nothing prints any more: F10 does nothing here.
  activity.board.showCentredPair("A C T I V I T Y   R E P O R T  C O M P L E T E", 14,
                                 "Press any key to return to the Reporting menu", 24,
                                 activity.board.highlightAttribute);
  waitForKey(activity.module);
}

}  // namespace tx::activity

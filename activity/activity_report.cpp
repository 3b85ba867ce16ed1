#include "activity/activity_report.h"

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

void ShowPrinting(MessageBoard& board) { board.ShowCentred("P R I N T I N G", 14, board.highlightAttribute); }

// The ready screen; Esc leaves before the printer is opened.
void WaitUntilReady(ActivityModule& activity) {
  MessageBoard& board = activity.board;
  board.ShowCentredPair("R E A D Y    T O    P R I N T", 14, "Press any key to continue", 17, board.highlightAttribute);
  if (waitForKey(activity.module) == host::keys::Esc) throw LeaveForMenu{};
  board.BlankRow(14);
  board.BlankRow(17);
  ShowPrinting(board);
  board.BlankRow(17);
  board.BlankRow(24);
}

void ShowStopHint(Module& module) { ShowKeyHint(module, 22, "Press the ", "F10", " key to stop printing"); }

// F10 while the report prints: Y ejects the page and leaves for the menu,
// N goes on where the report was.
void ConfirmStopPrinting(ActivityModule& activity, PrinterChannel& channel) {
  Module& module = activity.module;
  MessageBoard& board = activity.board;
  board.ShowCentred("Are you sure you want to stop printing (Y/N) ?", 20, board.highlightAttribute);
  for (;;) {
    const std::uint8_t c = waitForKey(module).character();
    if (c == 'Y' || c == 'y') {
      channel.formFeedLine();
      throw LeaveForMenu{};
    }
    if (c == 'N' || c == 'n') break;
    attentionTone(module);
  }
  board.BlankRow(20);
  board.ShowCentred("Press the F10 key to stop printing", 24, board.normalAttribute);
}

// One section from its sorted list; `pageLimit` is the count at which a
// detail line goes on a new page.
void PrintSection(ActivityModule& activity, ReportPrinter& printer, const ActivityList& list, int pageLimit) {
  records::AssetRecords asset;
  for (long recordNumber : list) {
    readAssetRecords(activity.module, recordNumber, asset);
    printer.BreakPageAt(pageLimit);
    printer.Entry(asset);
  }
  printer.EndGroups();
}

// F10 asks whether to stop printing while this lives; the printer channel
// it ejects a page on lives as long.
class StopKey {
 public:
  StopKey(ActivityModule& activity, PrinterChannel& channel) : console_(activity.module.console()) {
    console_.arm(host::keys::F10, [&activity, &channel] { ConfirmStopPrinting(activity, channel); });
  }
  ~StopKey() { console_.disarm(host::keys::F10); }
  StopKey(const StopKey&) = delete;
  StopKey& operator=(const StopKey&) = delete;

 private:
  host::Console& console_;
};

// From the opening of the printer to its close after the last page.
void PrintSections(ActivityModule& activity, const ActivityList& acquisitions, Extraction& extraction,
                   const ReportSelection& selection) {
  Module& module = activity.module;
  PrinterChannel channel(module);
  ShowStopHint(module);
  const StopKey stopKey(activity, channel);

  ReportPrinter printer(activity, selection, channel);
  printer.BeginSection(Phase::Acquisitions);
  printer.PageHeading();
  PrintSection(activity, printer, acquisitions, page_lines::kAcquisitionLimit);
  printer.BreakPageAt(page_lines::kAcquisitionLimit);
  printer.SectionTotal();
  printer.BreakPageAt(page_lines::kAcquisitionLimit);

  const ActivityList dispositions = extraction.Extract(Phase::Dispositions);
  const ExactSum acquisitionsCost = printer.sectionCost();
  printer.BeginSection(Phase::Dispositions);
  ShowPrinting(activity.board);
  channel.formFeedLine();
  printer.PageHeading();
  PrintSection(activity, printer, dispositions, page_lines::kDispositionLimit);
  printer.BreakPageAt(page_lines::kDispositionTotalsLimit);
  printer.EmptyLine();
  printer.SectionTotal();
  printer.CostSummary(extraction.beginningCost(), acquisitionsCost);
  channel.formFeedLine();
  channel.finish();  // the printout has ended: a printer command's status is looked at
  module.channels().closeAll();
}

}  // namespace

void PrintActivityReport(ActivityModule& activity, const ReportSelection& selection) {
  Extraction extraction(activity, selection);
  extraction.Prepare();
  const ActivityList acquisitions = extraction.Extract(Phase::Acquisitions);
  WaitUntilReady(activity);
  PrintSections(activity, acquisitions, extraction, selection);
  // Nothing prints any more: F10 does nothing here.
  activity.board.ShowCentredPair("A C T I V I T Y   R E P O R T  C O M P L E T E", 14,
                                 "Press any key to return to the Reporting menu", 24,
                                 activity.board.highlightAttribute);
  waitForKey(activity.module);
}

}  // namespace tx::activity

#include "activity/activity_startup.h"

#include <array>
#include <memory>
#include <string_view>

#include "activity/activity_recovery.h"
#include "activity/framed_screen.h"
#include "frame/channels.h"
#include "frame/records.h"
#include "frame/screens.h"
#include "frame/startup.h"
#include "host/files.h"

namespace tx::activity {

namespace {

// Thrown by the data-disk prompt after ENTER.
struct RepeatDataChecks {};

constexpr std::array<std::string_view, 3> kDataFiles = {kCompanyFileName, kMaster1FileName, kMaster2FileName};

// Opened for sequential input and closed again: unlike a random-access
// open, this leaves nothing behind when a file is missing.
void CheckDataFiles(Module& module) {
  for (std::string_view name : kDataFiles)
    module.run(Step::CheckDataFile, [&] { host::testForInput(module.drives(), module.dataFile(name)); });
}

void KeepCompanySummary(ActivityModule& activity) {
  namespace field = records::company;
  const records::CompanyRecord& record = activity.module.company();
  CompanySummary& company = activity.company;
  company.companyName = record.text(field::name);
  company.highestAssetNumber = record.text(field::highestAssetNumber);
  company.lowestAssetNumber = record.text(field::lowestAssetNumber);
  company.assetRecordCount = record.assetRecordCount();
  company.yearEndMonth = static_cast<int>(record.number(field::yearEndMonth));
}

// Reads record 1 of the company file. An empty file (it holds no company)
// is closed and removed again: false.
bool ReadCompanyFile(ActivityModule& activity) {
  Module& module = activity.module;
  if (!openCompanyChannel(module, records::kCompanyLength)) {
    removeEmptyCompanyFile(module);
    return false;
  }
  readCompanyRecord(module, records::kCompanyLength);
  KeepCompanySummary(activity);
  return true;
}

}  // namespace

void SelectDataFiles(Module& module) {
  for (;;) {
    try {
      changeToDataSubdirectory(module);
      CheckDataFiles(module);
      return;
    } catch (const RepeatDataChecks&) {}
  }
}

void StartUp(ActivityModule& activity) {
  Module& module = activity.module;
  beginStartUp(module, std::make_unique<ActivityRecovery>(activity));
  // No function key does anything during start-up; keys typed ahead stay
  // and answer the prompts.
  for (int n = 1; n <= 10; ++n) module.console().disarm(host::keys::function(n));
  // An empty company file is removed; the checks then find it missing.
  do {
    SelectDataFiles(module);
  } while (!ReadCompanyFile(activity));
  ShowFramedScreen(activity);
}

void DataDiskPrompt(ActivityModule& activity) {
  Module& module = activity.module;
  MessageBoard& board = activity.board;
  attentionTone(module);
  module.channels().closeAll();
  board.ClearWorkArea();
  board.ShowCentredPair("120 - PLEASE LOAD THE TALLIX VERSION 4.01 DATA DISK", 12,
                        "Press ENTER to Continue - ESC to Exit", 14, board.VisibleHighlight());
  for (;;) {
    const host::Key key = waitForKey(module);
    if (key == host::keys::Enter) throw RepeatDataChecks{};
    if (key == host::keys::Esc) throw LeaveForMenu{};
    attentionTone(module);
  }
}

}  // namespace tx::activity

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
void checkDataFiles(Module& module) {
  for (std::string_view name : kDataFiles)
    module.run(Step::CheckDataFile, [&] { host::testForInput(module.drives(), module.dataFile(name)); });
}

// Reads record 1 of the company file into the module. An empty file (it
// holds no company) is closed and removed again: false.
bool readCompanyFile(Module& module) {
  if (!openCompanyChannel(module, records::kCompanyLength)) {
    removeEmptyCompanyFile(module);
    return false;
  }
  readCompanyRecord(module, records::kCompanyLength);
  return true;
}

}  // namespace

void selectDataFiles(Module& module) {
  for (;;) {
    try {
      changeToDataSubdirectory(module);
      checkDataFiles(module);
      return;
    } catch (const RepeatDataChecks&) {}
  }
}

void startUp(ActivityModule& activity) {
  Module& module = activity.module;
  beginStartUp(module, std::make_unique<ActivityRecovery>(activity));
  // No function key does anything during start-up; keys typed ahead stay
  // and answer the prompts.
  for (int n = 1; n <= 10; ++n) module.console().disarm(host::keys::function(n));
  // An empty company file is removed; the checks then find it missing.
  do {
    selectDataFiles(module);
  } while (!readCompanyFile(module));
  showFramedScreen(activity);
}

void dataDiskPrompt(ActivityModule& activity) {
  Module& module = activity.module;
  MessageBoard& board = activity.board;
  attentionTone(module);
  module.channels().closeAll();
  board.clearWorkArea();
  board.showCentredPair("120 - PLEASE LOAD THE TALLIX VERSION 4.01 DATA DISK", 12,
                        "Press ENTER to Continue - ESC to Exit", 14, board.visibleHighlight());
  for (;;) {
    const host::Key key = waitForKey(module);
    if (key == host::keys::Enter) throw RepeatDataChecks{};
    if (key == host::keys::Esc) throw LeaveForMenu{};
    attentionTone(module);
  }
}

}  // namespace tx::activity

#include "form4562/form_startup.h"

#include <memory>

#include "frame/error_recovery.h"
#include "frame/exit_status.h"
#include "frame/records.h"
#include "frame/return_to_menu.h"
#include "frame/screens.h"
#include "frame/startup.h"
#include "host/console.h"
#include "host/error_codes.h"
#include "host/host.h"

namespace tx::form4562 {

namespace {

// The form module's error screens: the shared messages, the console beep,
// the program name over the title, and a fatal error that stops at once.
FramedRecoveryStyle recoveryStyle() {
  return {standardErrorMessage, FramedRecoveryStyle::Tone::Beep, FramedRecoveryStyle::TitleColour::ErrorColour,
          FramedRecoveryStyle::FatalEnding::StopProgram, "TX4562"};
}

// The hand-over's own recovery: a bad diskette, no memory to start the
// menu (which ends the program), or any other failure asks for diskette 2.
class ReturnRecovery : public Recovery {
 public:
  explicit ReturnRecovery(Module& module) : module_(module) {}
  void handle(const Failure& failure) override {
    const bool noMemory = failure.code == host::kNoMemoryToStart;
    if (failure.code == host::code::DiskMediaError) {
      module_.console().tone(kAttentionFrequency, 15);
      showText(module_, 12, 29, "909 - BAD DISKETTE");
    } else if (noMemory) {
      module_.console().tone(kAttentionFrequency, 15);
      showText(module_, 12, 29, "901 - OUT OF MEMORY");
    } else {
      attentionTone(module_);
      showText(module_, 12, 19, kLoadProgramDiskette2);
    }
    showText(module_, 15, 21, kPressAnyKeyToContinue);
    if (noMemory) {
      module_.console().clear();
      throw FatalStop{kExitFatal, "not enough memory to start the menu program"};
    }
    waitForKey(module_);
    throw RepeatHandOver{};
  }

 private:
  Module& module_;
};

}  // namespace

SequenceFile startUp(Module& module) {
  beginStartUp(module, std::make_unique<FramedErrorRecovery>(module, recoveryStyle()));
  prepareKeyboard(module);
  SequenceFile sequence = readSequenceFile(module, SequenceForm::Form4562);
  selectDataDirectory(module);
  openCompanyFile(module, records::kCompanyLength);
  module.armCancel();
  openMasterFiles(module);
  return sequence;
}

int returnToMenu(Module& module) {
  return handOverToMenu(module, "TXMENU.EXE",
                        [&module] { module.installRecovery(std::make_unique<ReturnRecovery>(module)); });
}

}  // namespace tx::form4562

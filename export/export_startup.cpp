/*
 * Carries the export from program start to open master files, chooses its message and outcome for
 * each error code, and hands control back to the menu program. startUp installs the recovery
 * first, so the steps after it fail into this module's screens. returnToMenu supplies a different
 * recovery for the hand-over, which prompts for a diskette and asks for another attempt.
 */
#include "export/export_startup.h"

#include <memory>

#include "frame/channels.h"
#include "frame/error_recovery.h"
#include "frame/return_to_menu.h"
#include "frame/startup.h"
#include "host/console.h"
#include "host/error_codes.h"

namespace tx::export_ {

namespace {

namespace code = host::code;

// Any failure of the hand-over asks for program diskette 3.
class ReturnRecovery : public Recovery {
 public:
  explicit ReturnRecovery(Module& module) : module_(module) {}
  void handle(const Failure&) override {
    module_.useNormalColour();
    module_.console().clear();
    programDiskettePrompt(module_, kLoadProgramDiskette3);
    // Leaves by exception, so a failed hand-over is tried again once the prompt returns.
    throw RepeatHandOver{};
  }

 private:
  Module& module_;
};

}  // namespace

ErrorMessage exportErrorMessage(int errorCode, const std::string& exportDrive) {
  switch (errorCode) {
    case code::DeviceTimeout:
    // Only the shared title is kept; the text lines are left empty and the outcome is set here.
    case code::DeviceIoError: return {standardErrorMessage(errorCode).title, {}, Outcome::Fatal};
    case code::DeviceFault: return {standardErrorMessage(errorCode).title, {}, Outcome::Exit};
    case code::BadFileName: return {invalidDriveTitle(exportDrive), {}, Outcome::Exit};
    case code::DiskFull:
      return {"906 - D I S K   F U L L", {{14, 29, "ASCII file is incomplete."}}, Outcome::Exit, true};
    case code::DeviceUnavailable: return unrecognizedError();
    default: {
      ErrorMessage message = standardErrorMessage(errorCode);
      // A printer retry here offers no way back to the menu.
      if (message.outcome == Outcome::PrinterRetry) message.outcome = Outcome::Retry;
      return message;
    }
  }
}

SequenceFile startUp(Module& module, std::string& exportDrive) {
  // The lambda holds a reference, so it sees the drive assigned further down; the caller's string
  // must live as long as this recovery.
  FramedRecoveryStyle style{[&exportDrive](int errorCode) { return exportErrorMessage(errorCode, exportDrive); },
                            FramedRecoveryStyle::Tone::Attention, FramedRecoveryStyle::TitleColour::BlinkingBrightWhite,
                            FramedRecoveryStyle::FatalEnding::KeyThenMenu, ""};
  beginStartUp(module, std::make_unique<FramedErrorRecovery>(module, std::move(style)));
  prepareKeyboard(module);
  module.armCancel();
  SequenceFile sequence = readSequenceFile(module, SequenceForm::Export);
  // Set before the next steps, so that a failure in them can already name the drive.
  exportDrive = sequence.exportDrive;
  selectDataDirectory(module);
  openCompanyFile(module, kShortCompanyLength);
  module.channels().closeAll();
  openMasterFiles(module);
  return sequence;
}

int returnToMenu(Module& module) {
  return handOverToMenu(module, "txmenu.exe",
                        [&module] { module.installRecovery(std::make_unique<ReturnRecovery>(module)); });
}

}  // namespace tx::export_

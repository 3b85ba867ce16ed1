#include "frame/return_to_menu.h"

#include "frame/dos_services.h"
#include "frame/error_recovery.h"
#include "frame/screens.h"
#include "host/error_codes.h"
#include "frame/startup.h"
#include "host/files.h"
#include "host/program_start.h"

namespace tx {

namespace {

// Thrown by the return recoveries after their prompt: the hand-over starts again.
struct RepeatHandOver {};

class Form4562ReturnRecovery : public Recovery {
 public:
  explicit Form4562ReturnRecovery(Module& module) : module_(module) {}
  void handle(const Failure& failure) override {
    if (failure.code == host::code::DiskMediaError) {
      module_.console().tone(kAttentionFrequency, 15);
      showText(module_, 12, 29, "909 - BAD DISKETTE");
    } else if (failure.code == 0) {
      module_.console().tone(kAttentionFrequency, 15);
      showText(module_, 12, 29, "901 - OUT OF MEMORY");
    } else {
      attentionTone(module_);
      showText(module_, 12, 19, "121 - PLEASE LOAD TALLIX PROGRAM DISKETTE #2");
    }
    showText(module_, 15, 21, "Press Any Key to Continue");
    if (failure.code == 0) {
      module_.console().clear();
      throw FatalStop{1, "not enough memory to start the menu program"};
    }
    waitForKey(module_);
    throw RepeatHandOver{};
  }

 private:
  Module& module_;
};

class ExportReturnRecovery : public Recovery {
 public:
  explicit ExportReturnRecovery(Module& module) : module_(module) {}
  void handle(const Failure&) override {
    module_.console().clear();
    programDiskettePrompt(module_, "121 - PLEASE LOAD TALLIX PROGRAM DISKETTE #3");
    throw RepeatHandOver{};
  }

 private:
  Module& module_;
};

}  // namespace

void restoreDataDirectory(Module& module) {
  module.directoryResult = 0;
  if (module.dataPath.empty() || module.dosMajorVersion == 0) return;
  module.dataPath = module.params().dataDrive + ".." + '\0';
  writeTest(module);
  module.directoryResult = dos::changeDirectory(module.drives(), module.dataPath);
  module.dataPath.clear();
}

int startMenuProgram(Module& module, std::string_view presenceName) {
  module.channels.closeAll();
  const std::filesystem::path menu =
      module.run(Step::OpenMenu, [&] { return host::testForInput(module.drives(), presenceName); });
  module.useNormalColour();
  module.run(Step::StartMenu, [&] {
    const int code = module.host().startMenu(menu.string());
    if (code != host::kNotAHostProgram) throw host::IoError(code, "start of the menu program");
  });
  return 0;
}

int returnToMenuForm4562(Module& module) {
  module.channels.closeAll();
  restoreDataDirectory(module);
  for (;;) {
    module.installRecovery(std::make_unique<Form4562ReturnRecovery>(module));
    try {
      return startMenuProgram(module, "TXMENU.EXE");
    } catch (const RepeatHandOver&) {
    }
  }
}

int returnToMenuExport(Module& module) {
  module.channels.closeAll();
  restoreDataDirectory(module);
  module.useNormalColour();
  for (;;) {
    module.installRecovery(std::make_unique<ExportReturnRecovery>(module));
    try {
      return startMenuProgram(module, "txmenu.exe");
    } catch (const RepeatHandOver&) {
    }
  }
}

}  // namespace tx

#include "frame/return_to_menu.h"

#include "frame/channels.h"
#include "frame/dos_services.h"
#include "frame/run_ending.h"
#include "frame/startup.h"
#include "host/files.h"
#include "host/host.h"

namespace tx {

void restoreDataDirectory(Module& module) {
  if (!module.dataSubdirectoryIsCurrent() || module.dosMajorVersion() == 0) return;
  writeTest(module);
  // As on the way in, the result is not looked at.
  dos::changeDirectory(module.drives(), module.params().dataDrive + ".." + '\0');
  module.noteDataSubdirectory(false);
}

int startMenuProgram(Module& module, std::string_view presenceName) {
  module.channels().closeAll();
  const std::filesystem::path menu =
      module.run(Step::OpenMenu, [&] { return host::testForInput(module.drives(), presenceName); });
  module.useNormalColour();
  // The menu program replaces this one: the run's lines are said as it
  // starts, for whoever reads standard error (the status is the menu's).
  const auto sayEnding = [&module] { module.ending().say({}, module.whatIsIncomplete()); };
  module.run(Step::StartMenu, [&] {
    const int code = module.host().startMenu(menu.string(), sayEnding);
    if (code != host::kNotAHostProgram) throw host::IoError(code, "start of the menu program");
  });
  return 0;
}

int handOverToMenu(Module& module, std::string_view presenceName, const std::function<void()>& installRecovery) {
  module.channels().closeAll();
  restoreDataDirectory(module);
  for (;;) {
    if (installRecovery) installRecovery();
    try {
      return startMenuProgram(module, presenceName);
    } catch (const RepeatHandOver&) {}
  }
}

}  // namespace tx

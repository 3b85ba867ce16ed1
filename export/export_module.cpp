/*
 * Writes master.asc in one pass over the assets, a line for each. startUp() comes first because
 * the diskette prompt and the file's path both read the drive it is handed. The prompt precedes
 * the opening, so that the output diskette can be in place by then.
 */
#include "export/export_module.h"

#include "export/export_line.h"
#include "export/export_startup.h"
#include "frame/asset_pass.h"
#include "frame/channels.h"
#include "frame/screens.h"

namespace tx::ascii {

// Asked only when the export goes to the current drive of a diskette-only
// installation: the program diskette must make room for an output diskette.
void ExportReport::askForOutputDiskette() {
  Module& module = module_;
  const std::string& drive = exportDrive_;
  // Drives count from 0: "C" gives 2. The empty check must stay first, as it guards drive[0].
  const bool exportToCurrentDrive = !drive.empty() && drive[0] - 'A' == module.currentDrive();
  if (!exportToCurrentDrive || module.params().fixedDiskFlag == "Y") return;
  showFramedScreen(module);
  showText(module, 14, 19, "Remove TALLIX Program Diskette #3 in Drive " + drive);
  showText(module, 16, 16, "And insert a formatted diskette for the ASCII file.");
  showText(module, 18, 29, "Press any key when ready");
  // Esc leaves by exception, before work() has opened the export file.
  if (waitForKey(module) == host::keys::Esc) throw LeaveForMenu{};
}

void ExportReport::work() {
  Module& module = module_;
  const SequenceFile sequence = startUp(module, exportDrive_);
  askForOutputDiskette();
  module.run(Step::OpenExport, [&] { module.channels().openExport(module.drives(), exportDrive_ + ":master.asc"); });
  ExportLineBuffer buffer;
  AssetPassSteps steps;
  steps.perAsset = [&](records::AssetRecords& asset, long) {
    const std::string_view line = writeExportLine(buffer, asset);
    module.run(Step::WriteExport, [&] { module.channels().exportFile().write(line); });
  };
  runAssetPass(module, sequence, AssetNumberSource::Master2, steps);
  // Closing gives the file its name, so it waits until the pass has returned.
  module.run(Step::WriteExport, [&] { module.channels().exportFile().close(); });
}

int ExportReport::returnToMenu() { return ascii::returnToMenu(module_); }

}  // namespace tx::ascii

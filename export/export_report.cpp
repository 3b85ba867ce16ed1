#include "export/export_report.h"

#include "export/export_file.h"
#include "export/export_line.h"
#include "export/export_startup.h"
#include "frame/asset_pass.h"
#include "frame/channels.h"
#include "frame/screens.h"

namespace tx::export_ {

// Asked only when the export goes to the current drive of a diskette-only
// installation: the program diskette must make room for an output diskette.
void ExportReport::askForOutputDiskette() {
  Module& module = module_;
  const std::string& drive = exportDrive_;
  const bool exportToCurrentDrive = !drive.empty() && drive[0] - 'A' == module.currentDrive();
  if (!exportToCurrentDrive || module.params().fixedDiskFlag == "Y") return;
  showFramedScreen(module);
  showText(module, 14, 19, "Remove TALLIX Program Diskette #3 in Drive " + drive);
  showText(module, 16, 16, "And insert a formatted diskette for the ASCII file.");
  showText(module, 18, 29, "Press any key when ready");
  if (waitForKey(module) == host::keys::Esc) throw LeaveForMenu{};
}

static_assert(kExportLineRoom <= host::TextOutputFile::kBufferBytes, "a line must fit the output buffer");

void ExportReport::work() {
  Module& module = module_;
  const SequenceFile sequence = startUp(module, exportDrive_);
  askForOutputDiskette();
  // The file lives in the module's channels, which abandon it on every way
  // out; this run writes it while it is there.
  host::TextOutputFile* file = nullptr;
  module.run(Step::OpenExport, [&] {
    auto exportFile = std::make_unique<ExportFile>(module.drives(), exportDrive_ + ":master.asc");
    file = &module.channels().openOutput(std::move(exportFile)).file();
  });
  const auto writeLine = [&](records::AssetView asset, long) {
    module.run(Step::WriteExport, [&] { file->commitLine(writeExportLine(file->lineSpace(kExportLineRoom), asset)); });
  };
  runAssetPass(module, sequence, AssetNumberSource::Master2, writeLine);
  module.run(Step::WriteExport, [&] { file->close(); });
}

int ExportReport::returnToMenu() { return export_::returnToMenu(module_); }

}  // namespace tx::export_

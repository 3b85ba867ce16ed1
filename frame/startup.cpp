#include "frame/startup.h"

#include "frame/channels.h"
#include "frame/dos_services.h"
#include "frame/records.h"
#include "frame/screens.h"
#include "host/drives.h"
#include "host/error_codes.h"
#include "host/files.h"
#include "host/host.h"

namespace tx {

namespace {

using records::company::conversionFlag;

void askForDataDiskette(Module& module) {
  clearFrameInterior(module);
  module.useHighlightColour();
  showText(module, 12, 30, "Please Load TALLIX Data Diskette");
  showText(module, 14, 35, "Press Any Key When Ready");
  module.useNormalColour();
  waitForKey(module);
  clearFrameInterior(module);
}

// What the host lacked when the company file holds nothing: a file that
// was missing (the open created it) or is empty, for the run's last lines.
void noteNoCompany(Module& module) {
  const host::RandomFile& file = module.channels().file(DataFile::Company);
  module.noteSetupProblem(Step::OpenCompany,
                          file.where().shown() + (file.created() ? ", which does not exist" : ", which is empty"),
                          host::driveVariable(file.where().drive));
}

// Shown when the company file is empty (or was missing and so was created
// empty): the empty file is removed again. ESC leaves for the menu.
void dataDisketteNotLoaded(Module& module) {
  noteNoCompany(module);
  host::Console& console = module.console();
  module.useNormalColour();
  console.clear();
  showFramedScreen(module);
  for (int frequency : {200, 400, 600}) console.tone(frequency, 2);
  module.useHighlightColour();
  showText(module, 12, 26, "141 - DATA DISKETTE NOT LOADED");
  showText(module, 14, 18, "LOAD TALLIX DATA DISKETTE AND PRESS ANY KEY TO CONTINUE");
  showText(module, 16, 35, "OR ESC TO EXIT");
  module.useNormalColour();
  removeEmptyCompanyFile(module);
  if (waitForKey(module) == host::keys::Esc) throw LeaveForMenu{};
}

[[noreturn]] void notConverted(Module& module) {
  module.useNormalColour();
  module.console().clear();
  module.console().tone(400, 2);
  showText(module, 12, 30, "152 - TALLIX Data Diskette Not Converted");
  showText(module, 14, 30, "From Release 1.0 to Release 2.0");
  showText(module, 16, 30, "Please read Conversion instructions");
  waitForKey(module);
  throw LeaveForMenu{};
}

[[noreturn]] void noFixedAssets(Module& module) {
  module.useNormalColour();
  module.console().clear();
  showFramedScreen(module);
  module.useHighlightColour();
  showText(module, 12, 18, "No Fixed Assets On This TALLIX Data Diskette");
  showText(module, 14, 21, "Press Any Key To Return To Reporting Menu");
  module.channels().closeAll();
  waitForKey(module);
  throw LeaveForMenu{};
}

// Opens a master file; an empty one (or a missing one, left behind empty)
// means the diskette holds no assets.
void openMaster(Module& module, DataFile which) {
  openMasterChannel(module, which);
  if (module.channels().file(which).length() == 0) noFixedAssets(module);
}

}  // namespace

void beginStartUp(Module& module, std::unique_ptr<Recovery> recovery) {
  module.askDos();
  module.installRecovery(std::move(recovery));
}

void askForDataDisketteIfNeeded(Module& module) {
  if (module.dataDriveIsCurrent() && module.params().fixedDiskFlag == "N") askForDataDiskette(module);
}

SequenceFile readSequenceFile(Module& module, SequenceForm form) {
  std::string content =
      module.run(Step::OpenSequence, [&] { return host::readTextFile(module.drives(), "sequence.ldg"); });
  SequenceFile file = module.run(Step::ReadSequence, [&] { return parseSequenceFile(content, form); });
  askForDataDisketteIfNeeded(module);
  return file;
}

void writeTest(Module& module) {
  module.run(Step::WriteTest, [&] {
    const std::string name = module.dataFile("ZEROBYTE.LDG");
    {
      host::RandomFile probe(module.drives(), name, host::RandomFile::kDefaultRecordLength,
                             host::RandomFile::Mode::ReadWrite);
    }
    try {
      host::deleteFile(module.drives(), name);
    } catch (const host::IoError& failure) {
      // Another module's write test on the same drive deleted it first: the
      // probe is gone, which is all the delete is for.
      if (failure.code() != host::code::FileNotFound) throw;
    }
  });
}

void selectDataDirectory(Module& module) {
  askForDataDisketteIfNeeded(module);
  changeToDataSubdirectory(module);
}

void changeToDataSubdirectory(Module& module) {
  if (module.params().hasSubdirectory() && module.dosMajorVersion() != 0) {
    module.noteDataSubdirectory(true);
    writeTest(module);
    // The result is not looked at: a subdirectory that is not there leaves
    // the data drive where it was, and the files are looked for there.
    dos::changeDirectory(module.drives(), module.params().dataDrive + module.params().subdirectory + '\0');
  }
}

bool openCompanyChannel(Module& module, std::size_t recordLength) {
  Channels& channels = module.channels();
  module.run(Step::OpenCompany, [&] {
    channels.open(DataFile::Company, module.drives(), module.dataFile(kCompanyFileName), recordLength);
  });
  return channels.file(DataFile::Company).length() != 0;
}

void openMasterChannel(Module& module, DataFile which) {
  const bool first = which == DataFile::Master1;
  const std::string_view name = first ? kMaster1FileName : kMaster2FileName;
  const std::size_t length = first ? records::kMaster1Length : records::kMaster2Length;
  module.run(Step::OpenMaster, [&] { module.channels().open(which, module.drives(), module.dataFile(name), length); });
}

void removeEmptyCompanyFile(Module& module) {
  module.channels().close(DataFile::Company);
  module.run(Step::DeleteCompany, [&] { host::deleteFile(module.drives(), module.dataFile(kCompanyFileName)); });
}

void readCompanyRecord(Module& module, std::size_t recordLength) {
  records::CompanyRecord record;
  module.run(Step::ReadCompany,
             [&] { module.channels().file(DataFile::Company).read(1, std::span(record.bytes).first(recordLength)); });
  module.keepCompanyRecord(record);
}

void openCompanyFile(Module& module, std::size_t recordLength) {
  while (!openCompanyChannel(module, recordLength)) dataDisketteNotLoaded(module);
  readCompanyRecord(module, recordLength);
  if (module.company().text(conversionFlag) == " ") notConverted(module);
}

void openMasterFiles(Module& module) {
  openMaster(module, DataFile::Master1);
  openMaster(module, DataFile::Master2);
}

void prepareKeyboard(Module& module) {
  module.console().discardTypeAhead();
  for (int n = 1; n <= 9; ++n) module.console().disarm(host::keys::function(n));
}

}  // namespace tx

#include "frame/channels.h"

#include "host/error_codes.h"
#include "host/io_error.h"

namespace tx {

void Channels::open(DataFile which, const host::Drives& drives, std::string_view name, std::size_t recordLength) {
  data(which).emplace(drives, name, recordLength);
}

host::RandomFile& Channels::file(DataFile which) {
  std::optional<host::RandomFile>& file = data(which);
  if (!file) throw host::IoError(host::code::BadFileName, "data file channel closed");
  return *file;
}

void Channels::openExport(const host::Drives& drives, std::string_view name) {
  exportFile_ = std::make_unique<host::TextOutputFile>(drives, name);
}

host::TextOutputFile& Channels::exportFile() {
  if (!exportFile_) throw host::IoError(host::code::BadFileName, "export channel closed");
  return *exportFile_;
}

void Channels::noteCutShort(const std::string& line) { cutShort_ += (cutShort_.empty() ? "" : "; ") + line; }

std::string Channels::lines(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

void Channels::closeAll() noexcept {
  for (std::optional<host::RandomFile>& file : data_) file.reset();
  if (exportFile_ && exportFile_->isOpen()) {
    exportFile_->abandon();
    noteCutShort(exportFile_->name() + " is incomplete: the export was cut short after " +
                 lines(exportFile_->linesWritten()));
  }
  exportFile_.reset();
}

}  // namespace tx

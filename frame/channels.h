#pragma once
// Every file a module may have open: the company file, the two asset
// master files and the export file. closeAll() is the "close all files" of
// the return to the menu and of the screens that leave for it. The printer
// is the printer channel's own (frame/printer_channel.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/files.h"

namespace tx {

enum class DataFile { Company, Master1, Master2 };

class Channels {
 public:
  // Opens a data file (by its DOS name) for reading; a missing one is
  // created empty, as a random-access open does. An open one is replaced.
  void open(DataFile which, const host::Drives& drives, std::string_view name, std::size_t recordLength);
  // The open data file; one that is not open is a bad file number (52).
  host::RandomFile& file(DataFile which);
  bool isOpen(DataFile which) const { return data(which).has_value(); }
  void close(DataFile which) { data(which).reset(); }

  // The export file, created anew (an open one is replaced), and the open
  // one; one that is not open is a bad file number (52).
  void openExport(const host::Drives& drives, std::string_view name);
  host::TextOutputFile& exportFile();

  // Closes every file. An export that had not ended is abandoned, and noted
  // as cut short.
  void closeAll() noexcept;

  // One line for standard error about an export or printout that was cut
  // short: how far it got. The lines noted, "; " between them.
  void noteCutShort(const std::string& line);
  const std::string& cutShort() const { return cutShort_; }
  // How far a cut-short note says it got: "1 line", "3 lines".
  static std::string lines(std::uint64_t count);

 private:
  std::optional<host::RandomFile>& data(DataFile which) { return data_[static_cast<std::size_t>(which)]; }
  const std::optional<host::RandomFile>& data(DataFile which) const { return data_[static_cast<std::size_t>(which)]; }

  std::array<std::optional<host::RandomFile>, 3> data_;
  std::unique_ptr<host::TextOutputFile> exportFile_;
  std::string cutShort_;
};

}  // namespace tx

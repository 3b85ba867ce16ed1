#pragma once
// Every file a module may have open: the company file, the two asset
// master files and the report's own output file. closeAll() is the "close
// all files" of the return to the menu and of the screens that leave for
// it. The printer is the printer channel's own (frame/printer_channel.h).
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/files.h"

namespace tx {

enum class DataFile { Company, Master1, Master2 };

// A file a report writes besides the printer, which its report closes
// when the output is whole.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Gives the file up where it stands (closeAll() on the way out): one line
  // for standard error saying how far it got, or nothing when it had been
  // closed.
  virtual std::string abandon() noexcept = 0;
};

// "1 line", "2 lines": how far an output or a printout got.
std::string lineCount(std::uint64_t lines);
// What a printout cut short after `lines` lines lacks.
std::string printoutCutShort(std::uint64_t lines);

class Channels {
 public:
  // Opens a data file (by its DOS name) for reading; a missing one is
  // created empty, as a random-access open does. An open one is replaced.
  void open(DataFile which, const host::Drives& drives, std::string_view name, std::size_t recordLength);
  // The open data file; one that is not open is a bad file number (52).
  host::RandomFile& file(DataFile which);
  bool isOpen(DataFile which) const { return data(which).has_value(); }
  void close(DataFile which) { data(which).reset(); }

  // The report's output file, held from now on (an open one is replaced)
  // so that every way out gives it up; the report writes to the file it
  // gets back and closes it itself.
  template <std::derived_from<OutputFile> File>
  File& openOutput(std::unique_ptr<File> file) {
    File& opened = *file;
    output_ = std::move(file);
    return opened;
  }

  // Closes every file. An output that had not been closed is abandoned, and
  // noted as cut short.
  void closeAll() noexcept;

  // One line for standard error about an output or printout that was cut
  // short: how far it got. The lines noted, "; " between them.
  void noteCutShort(const std::string& line);
  const std::string& cutShort() const { return cutShort_; }

 private:
  std::optional<host::RandomFile>& data(DataFile which) { return data_[static_cast<std::size_t>(which)]; }
  const std::optional<host::RandomFile>& data(DataFile which) const { return data_[static_cast<std::size_t>(which)]; }

  std::array<std::optional<host::RandomFile>, 3> data_;
  std::unique_ptr<OutputFile> output_;
  std::string cutShort_;
};

}  // namespace tx

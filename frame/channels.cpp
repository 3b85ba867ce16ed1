/*
 * Keeps each data file in an optional slot that is filled exactly while the file is open, and
 * gathers the notes about output that was left unfinished.
 */
#include "frame/channels.h"

#include "host/error_codes.h"
#include "host/io_error.h"

namespace tx {

std::string lineCount(std::uint64_t lines) { return std::to_string(lines) + (lines == 1 ? " line" : " lines"); }

std::string printoutCutShort(std::uint64_t lines) {
  return "the printout is incomplete: printing was cut short after " + lineCount(lines);
}

void Channels::open(DataFile which, const host::Drives& drives, std::string_view name, std::size_t recordLength) {
  // emplace destroys a file already in the slot before opening the new one, and leaves the slot
  // empty if opening throws.
  data(which).emplace(drives, name, recordLength);
}

host::RandomFile& Channels::file(DataFile which) {
  std::optional<host::RandomFile>& file = data(which);
  if (!file) throw host::IoError(host::code::BadFileName, "data file channel closed");
  return *file;
}

void Channels::noteCutShort(const std::string& line) { cutShort_ += (cutShort_.empty() ? "" : "; ") + line; }

void Channels::closeAll() noexcept {
  for (std::optional<host::RandomFile>& file : data_) file.reset();
  if (output_) {
    // The note has to be taken before the reset below destroys the output; an empty one adds
    // nothing.
    if (const std::string note = output_->abandon(); !note.empty()) noteCutShort(note);
  }
  output_.reset();
}

}  // namespace tx

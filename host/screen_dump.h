#pragma once
// The text form of the screen: 25 rows, right-trimmed, each ending in a
// line feed; UTF-8 for scripted runs, or any other form of the characters.
// And the screen log of scripted runs, which such texts are appended to.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/file_handle.h"
#include "host/screen.h"

namespace tx::host {

// Appends the text form of one code page 437 character.
using CharacterForm = void (*)(std::string& out, std::uint8_t code);

std::string screenText(const Screen& screen, CharacterForm form);
// In UTF-8.
std::string screenText(const Screen& screen);

// The screen log of a scripted run (TX_SCREEN): a regular file that texts
// are appended to, each in whole. A write that fails ends the log: the part
// of the text it wrote is taken back and nothing more is appended, so the
// log holds a true start of the run in whole entries.
class ScreenLog {
 public:
  // Opened without waiting; a file that cannot be opened, or anything but a
  // regular file in its place (a device such as /dev/full, a FIFO, a
  // folder), is a HostSetupError.
  explicit ScreenLog(const std::filesystem::path& path);

  // False once a write has failed, this one or an earlier one.
  bool append(std::string_view text);

  const std::filesystem::path& path() const { return path_; }
  // The errno of the write that failed; 0 while every write went through.
  int failure() const { return failure_; }

 private:
  std::filesystem::path path_;
  FileHandle file_;
  int failure_ = 0;
};

}  // namespace tx::host

/*
 * Renders the screen as trimmed lines of text, and appends texts to a log that takes nothing more
 * after its first failed write.
 */
#include "host/screen_dump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/cp437.h"

namespace tx::host {

std::string screenText(const Screen& screen, CharacterForm form) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line;
    for (int column = 1; column <= kScreenColumns; ++column) form(line, screen.at(row, column).ch);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Trimming works on what form produced, so a trailing character of any code that it renders as
    // a space is cut too.
    text += line;
    text += '\n';
  }
  return text;
}

std::string screenText(const Screen& screen) { return screenText(screen, appendUtf8); }

ScreenLog::ScreenLog(const std::filesystem::path& path)
    : path_(path), file_(openRegularFile(path, O_WRONLY | O_CREAT | O_APPEND, "the screen log")) {}

bool ScreenLog::append(std::string_view text) {
  if (failure_ != 0) return false;
  const Written written = writeAll(file_.fd(), text);
  if (written.error == 0) return true;
  failure_ = written.error;
  // The part that went out, at the end of the file, is taken back: the log
  // keeps whole entries.
  struct stat info {};
  // Cutting back from the current size relies on O_APPEND having put these bytes last: at size
  // 1000 with 40 bytes written, the file returns to 960.
  if (written.bytes > 0 && ::fstat(file_.fd(), &info) == 0 && info.st_size >= static_cast<off_t>(written.bytes)) {
    [[maybe_unused]] const int cut = ::ftruncate(file_.fd(), info.st_size - static_cast<off_t>(written.bytes));
  }
  return false;
}

}  // namespace tx::host

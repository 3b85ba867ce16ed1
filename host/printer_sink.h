#pragma once
// Where printer output goes: a file that is appended to (like paper in a
// printer), a device or FIFO, or a command whose standard input receives the
// bytes. The command is split on blanks and started directly, never through
// a shell. Nothing here blocks for good: a printer that takes no byte for the
// time-out is a device timeout (24), and a stop signal ends any wait.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/file_handle.h"

namespace tx::host {

// A printer setting that names a PDF document: it ends in ".pdf" (any case).
bool namesPdfFile(std::string_view setting);
// The PDF printer program: txpdf beside the running program. It reads the
// printer stream on standard input and writes the document on standard output.
std::string pdfPrinterProgram();

class PrinterSink {
 public:
  static constexpr std::chrono::milliseconds kTimeout{30'000};

  // `setting` is TX_PRINTER; without it the sink is "<DEVICE>.PRN" in the
  // working directory, named from the printer device of the parameter block
  // (letters and digits only, so a device name can never become a path).
  // Throws IoError with a printer error code.
  PrinterSink(const std::optional<std::string>& setting, std::string_view deviceName,
              std::chrono::milliseconds timeout = kTimeout);
  ~PrinterSink();
  PrinterSink(const PrinterSink&) = delete;
  PrinterSink& operator=(const PrinterSink&) = delete;

  // Writes bytes[sent..] at once, advancing `sent` past every byte that
  // went out. Throws IoError with a printer error code; `sent` then tells
  // where a second try must start, so no byte is printed twice. A command
  // that has ended is a device fault (25); the next write starts it again
  // and sends it the whole printout so far first.
  void write(std::string_view bytes, std::size_t& sent);
  // The writes that went out whole: the printer channel writes one line each.
  std::uint64_t linesSent() const { return linesSent_; }
  // The end of the printout: a command gets the end of its input and must
  // end with status 0, having read all of it; else a device fault (25), and
  // the next finish() starts it again with the whole printout.
  void finish();
  // Closes without looking at anything (a cancelled run). A command is waited
  // for unless a stop signal has come.
  void close() noexcept;

  static std::string defaultFileName(std::string_view deviceName);

 private:
  void startCommand();
  void restartIfBroken();
  // Sends bytes[sent..], waiting while the printer takes none; `keep`
  // adds what went out to the printout a restarted command is sent.
  void send(std::string_view bytes, std::size_t& sent, bool keep);
  // Whether the command has ended (its status is kept).
  bool commandEnded();
  [[noreturn]] void commandFailed();

  std::vector<std::string> command_;  // empty: a file or device
  std::chrono::milliseconds timeout_;
  FileHandle out_;
  FileHandle unread_;     // our own copy of the pipe's read end: what the command left unread
  std::string printout_;  // everything a command was sent, for starting it again
  pid_t child_ = -1;
  std::uint64_t linesSent_ = 0;
  int childStatus_ = 0;
  bool broken_ = false;
  std::string pdfFile_;  // a .pdf file: the document the PDF printer program writes
};

}  // namespace tx::host

#pragma once
// Where printer output goes: a file that is appended to (like paper in a
// printer), a device or FIFO, a command whose standard input receives the
// bytes, or a PDF document that the PDF printer program renders. A command
// is split on blanks and started directly, never through a shell.
//
// Lines are collected and written in large blocks: when 64 KiB are waiting,
// for a command also once a page's worth of lines (its pipe is kept at
// 4 KiB, so the printer is never far behind the report), before every wait
// for a key (flushBeforeKeyWait) and at the end. Nothing here blocks for
// good: a printer that takes no byte, or a command that does not end, for
// the time-out is a device timeout (24), and a stop signal ends any wait.
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/drives.h"
#include "host/file_handle.h"
#include "host/io_error.h"
#include "host/pdf_paper.h"

namespace tx::host {

// A printer setting that names a PDF document: it ends in ".pdf" (any case).
bool namesPdfFile(std::string_view setting);

// Where the PDF printer program txpdf is looked for: beside the running
// program (the build folder), in <its folder>/../libexec/tallix (the
// installed layout), then on PATH.
struct ProgramSearch {
  std::optional<std::filesystem::path> found;
  std::vector<std::filesystem::path> looked;  // the folders looked in, in order
};
ProgramSearch findPdfPrinter(const std::filesystem::path& programFolder, std::string_view searchPath);
// The folder of the running program.
std::filesystem::path runningProgramFolder();

struct PrinterLimits {
  // A printer that takes no byte, or a command that does not end after the
  // end of its input, for this long is a device timeout (24).
  std::chrono::milliseconds timeout{30'000};
  // A run that is left: the command may end by itself for this long, is
  // then asked to end (SIGTERM), and is killed after `killGrace` more.
  std::chrono::milliseconds endGrace{5'000};
  std::chrono::milliseconds killGrace{5'000};
  // A run that is left: how long the PDF printer may take to finish.
  std::chrono::milliseconds pdfWait{10'000};
};

struct PrinterOptions {
  PdfPaper pdfPaper = PdfPaper::Letter;
  std::filesystem::path programFolder = runningProgramFolder();
  std::optional<std::string> searchPath;  // PATH to look for txpdf on; without it, the environment's
  PrinterLimits limits;
};

class PrinterSink {
 public:
  static constexpr std::size_t kBufferBytes = 64 * 1024;
  static constexpr int kCommandPipeBytes = 4096;
  static constexpr std::size_t kLinesPerPage = 66;

  // `setting` is TX_PRINTER; without it the sink is "<DEVICE>.PRN" in the
  // working directory, named from the printer device of the parameter block
  // (letters and digits only, so a device name can never become a path).
  // A printer file or document that is one of the files the run reads
  // (`drives` knows them, by device and inode) cannot be opened: nothing is
  // written to it. Throws IoError with a printer error code; the failures of
  // the printer itself carry a host detail naming it and TX_PRINTER.
  PrinterSink(const std::optional<std::string>& setting, std::string_view deviceName, const Drives& drives,
              PrinterOptions options = {});
  ~PrinterSink();
  PrinterSink(const PrinterSink&) = delete;
  PrinterSink& operator=(const PrinterSink&) = delete;

  // Takes one line: bytes[taken..] join the printout and `taken` becomes
  // bytes.size(); then the waiting lines go out if it is time. Throws
  // IoError with a printer error code; the bytes the printer did not take
  // still wait, so calling again with the same `taken` (a retry of the step)
  // sends exactly those, and each line reaches the paper once. A command
  // that has ended is a device fault (25); the next call starts it again
  // and sends it the whole printout so far.
  void write(std::string_view bytes, std::size_t& taken);
  // Sends every waiting line. Throws as write() does.
  void flush();
  // flush() before the module waits for a key, so that the paper shows all
  // that was printed before it. A failure here is kept and reported by the
  // next write() or finish(), as the failure of the line in hand; nothing
  // is tried while a failure is waiting for its retry.
  void flushBeforeKeyWait();
  // The lines every byte of which the printer has taken.
  std::uint64_t linesSent() const { return linesSent_; }
  // The end of the printout: a command gets the end of its input and must
  // end with status 0, having read all of it, within the time-out (else 24);
  // else a device fault (25), and the next finish() starts it again with the
  // whole printout.
  void finish();
  // Closes a printout that was cut short (F10, an exit, a stop signal): the
  // waiting lines are offered, the command gets the end of its input and,
  // within the limits, is asked to end and then killed; the PDF printer is
  // given its time to complete the document. What happened beyond the
  // ordinary is in closeNote().
  void close() noexcept;
  // One line for standard error from close(), or empty.
  const std::string& closeNote() const { return closeNote_; }

  static std::string defaultFileName(std::string_view deviceName);

 private:
  using Clock = std::chrono::steady_clock;

  // Throws the printer failure of `err`; with `why`, a host detail says it:
  // "<the printer LPT1: is ...>, <why>".
  [[noreturn]] void fail(int err, std::string_view what, std::string_view why = {}) const;
  // The same, why being "which cannot be <doing>: <the system's message>".
  [[noreturn]] void failWithCause(int err, std::string_view what, std::string_view doing) const;
  // A document that the PDF printer may put in place: one of the files the
  // run reads is not (68), nor is a folder.
  void checkDocumentPlace(const Drives& drives) const;
  void openFile(const std::string& path, const Drives& drives);
  // A printer file or document that is one of the files the run reads
  // (`info`, of `path`) is refused (68).
  void refuseInput(const Drives& drives, const struct stat& info, const std::string& path) const;
  void startCommand();
  void restartIfBroken();
  // Writes what waits, waiting while the printer takes nothing (for the
  // time-out, or until `giveUpAt`); a stop signal ends the wait when
  // `stoppable`. Throws IoError.
  void send(bool stoppable, Clock::time_point giveUpAt = Clock::time_point::max());
  void countLinesTaken();
  std::size_t waiting() const { return printout_.size() - taken_; }
  // Whether the command has ended (its status is kept).
  bool commandEnded();
  // Waits for the command to end, until `deadline`: whether it did. A stop
  // signal ends the wait when `stoppable`.
  bool waitForCommand(Clock::time_point deadline, bool stoppable);
  [[noreturn]] void commandFailed(const std::string& why);
  void throwKeptFailure();
  // Runs the work of a call that is a print step's: a failure kept from a
  // key wait is its failure first, a broken command is started again, and a
  // failure marks the next call as a retry.
  template <class Operation>
  void attempt(Operation&& operation);
  // The command of a run that is left: the end of its input, its time to
  // end, then SIGTERM and SIGKILL (the PDF printer is left to finish).
  void endCommand();

  std::vector<std::string> command_;  // empty: a file or device
  PrinterOptions options_;
  std::string shown_;  // "the printer LPT1: is ...", for the host details
  FileHandle out_;
  FileHandle unread_;  // our own copy of the pipe's read end: what the command left unread
  // The lines taken and not yet known to be on paper: for a file, those not
  // yet written; for a command, the whole printout, for starting it again.
  std::string printout_;
  std::size_t taken_ = 0;              // bytes of printout_ the printer (this start of the command) took
  std::vector<std::size_t> lineEnds_;  // where in printout_ the lines end that are not yet counted
  std::size_t linesCounted_ = 0;       // of lineEnds_
  std::uint64_t linesSent_ = 0;
  pid_t child_ = -1;
  int childStatus_ = 0;
  bool broken_ = false;
  bool failed_ = false;                 // the last write() or finish() failed and is to be tried again
  std::optional<IoError> keptFailure_;  // from flushBeforeKeyWait(), for the next write() or finish()
  std::string closeNote_;
  std::string pdfFile_;  // a .pdf file: the document the PDF printer program writes
  std::filesystem::path pdfPrinter_;
  std::string pdfPart_;  // the new document beside it, until the PDF printer renames it into place
};

}  // namespace tx::host

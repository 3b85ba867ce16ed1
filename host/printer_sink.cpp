#include "host/printer_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>

#include "host/error_codes.h"
#include "host/io_error.h"
#include "host/program_start.h"
#include "host/signals.h"

extern char** environ;

namespace tx::host {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWaitSliceMs = 20;

[[noreturn]] void fail(int err, std::string_view what) { throw IoError(printerErrorCode(err), std::string(what)); }

}  // namespace

std::string PrinterSink::defaultFileName(std::string_view deviceName) {
  std::string name;
  for (char c : deviceName)
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return (name.empty() ? std::string("PRN") : name) + ".PRN";
}

bool namesPdfFile(std::string_view setting) {
  if (setting.size() < 4) return false;
  std::string suffix(setting.substr(setting.size() - 4));
  for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return suffix == ".pdf";
}

std::string pdfPrinterProgram() {
  std::error_code ec;
  return (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "txpdf").string();
}

PrinterSink::PrinterSink(const std::optional<std::string>& setting, std::string_view deviceName,
                         std::chrono::milliseconds timeout)
    : timeout_(timeout) {
  if (setting && setting->starts_with('|')) {
    command_ = splitCommand(setting->substr(1));
    if (command_.empty()) fail(ENOENT, "printer command");
    startCommand();
    return;
  }
  if (setting && namesPdfFile(*setting)) {
    // Rendered by the PDF printer program beside this one, into the file.
    pdfFile_ = *setting;
    command_ = {pdfPrinterProgram()};
    startCommand();
    return;
  }
  // A device or FIFO must not block the open (no reader is ENXIO: unavailable).
  const std::string path = setting ? *setting : defaultFileName(deviceName);
  out_ = FileHandle(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666));
  if (!out_.isOpen()) fail(errno, path);
}

PrinterSink::~PrinterSink() { close(); }

void PrinterSink::startCommand() {
  // A PDF document is made anew by each start; the file is opened here, so
  // that a path that cannot be written is the printer error of the open.
  FileHandle document;
  if (!pdfFile_.empty()) {
    document = FileHandle(::open(pdfFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
    if (!document.isOpen()) fail(errno, pdfFile_);
  }
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) fail(errno, "printer pipe");
  FileHandle readEnd(ends[0]);
  FileHandle writeEnd(ends[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, readEnd.fd(), STDIN_FILENO);
  if (document.isOpen()) posix_spawn_file_actions_adddup2(&actions, document.fd(), STDOUT_FILENO);
  std::vector<char*> argv = argumentVector(command_);
  const int err = posix_spawnp(&child_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    child_ = -1;
    fail(err, "printer command");
  }
  ::fcntl(writeEnd.fd(), F_SETFL, O_NONBLOCK);
  out_ = std::move(writeEnd);
  unread_ = std::move(readEnd);
  broken_ = false;
}

bool PrinterSink::commandEnded() {
  if (child_ <= 0) return true;
  if (::waitpid(child_, &childStatus_, WNOHANG) != child_) return false;
  child_ = -1;
  return true;
}

void PrinterSink::commandFailed() {
  broken_ = true;
  out_.close();
  throw IoError(code::DeviceFault, "the printer command ended before the printout did");
}

void PrinterSink::restartIfBroken() {
  if (!broken_) return;
  close();
  startCommand();
  // Kept whole until the command has taken all of it: a second failure resends it all again.
  std::size_t resent = 0;
  send(printout_, resent, false);
}

void PrinterSink::send(std::string_view bytes, std::size_t& sent, bool keep) {
  Clock::time_point idleSince = Clock::now();
  while (sent < bytes.size()) {
    if (!command_.empty() && commandEnded()) commandFailed();
    const ssize_t n = ::write(out_.fd(), bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      if (keep && !command_.empty()) printout_.append(bytes.substr(sent, static_cast<std::size_t>(n)));
      sent += static_cast<std::size_t>(n);
      idleSince = Clock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      if (!command_.empty() && errno == EPIPE) commandFailed();
      fail(errno, "printer");
    }
    // The printer takes nothing now: wait a little, for it, a stop signal or the time-out.
    pollfd fds[] = {{out_.fd(), POLLOUT, 0}, {stopNoticeFd(), POLLIN, 0}};
    ::poll(fds, 2, kWaitSliceMs);
    leaveIfStopped();
    if (Clock::now() - idleSince > timeout_) fail(ETIMEDOUT, "printer");
  }
}

void PrinterSink::write(std::string_view bytes, std::size_t& sent) {
  if (!out_.isOpen() && !broken_) fail(EBADF, "printer closed");
  restartIfBroken();
  send(bytes, sent, true);
  ++linesSent_;
}

void PrinterSink::finish() {
  if (command_.empty()) {
    out_.close();
    return;
  }
  restartIfBroken();
  out_.close();  // the command sees the end of its input
  while (!commandEnded()) {
    leaveIfStopped();
    ::poll(nullptr, 0, kWaitSliceMs);
  }
  int unread = 0;
  if (::ioctl(unread_.fd(), FIONREAD, &unread) != 0) unread = 0;
  const bool succeeded = WIFEXITED(childStatus_) && WEXITSTATUS(childStatus_) == 0 && unread == 0;
  if (!succeeded) commandFailed();
  unread_.close();
  printout_.clear();
}

void PrinterSink::close() noexcept {
  out_.close();
  unread_.close();
  // A stopped program leaves the command to finish with what it got.
  while (!commandEnded() && stopSignal() == 0) ::poll(nullptr, 0, kWaitSliceMs);
}

}  // namespace tx::host

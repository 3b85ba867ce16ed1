#include "host/printer_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "host/error_codes.h"
#include "host/program_start.h"
#include "host/signals.h"

extern char** environ;

namespace tx::host {

namespace {

constexpr int kWaitSliceMs = 20;
constexpr const char* kPdfPrinterName = "txpdf";

constexpr const char* kPrinterVariable = "TX_PRINTER";

std::string seconds(std::chrono::milliseconds time) {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(time).count()) + " s";
}

// The printer as a set-up line names it: "the printer LPT1: is /srv/x.prn".
std::string printerShown(const std::optional<std::string>& setting, std::string_view deviceName) {
  std::string device(deviceName.substr(0, deviceName.find_last_not_of(' ') + 1));
  std::string shown = "the printer " + (device.empty() ? "" : device + " ") + "is ";
  if (setting && setting->starts_with('|')) return shown + "the command " + *setting;
  if (setting && namesPdfFile(*setting)) return shown + "the PDF document " + *setting;
  std::error_code ec;
  const std::filesystem::path file = setting ? *setting : PrinterSink::defaultFileName(deviceName);
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  return shown + (ec ? file : absolute).string();
}

// Waits a moment for `fd` to take bytes (-1: for nothing) and, when
// `stoppable`, for a stop signal, which ends the wait by StopRequest.
void waitAMoment(int fd, bool stoppable) {
  pollfd fds[] = {{fd, POLLOUT, 0}, {stoppable ? stopNoticeFd() : -1, POLLIN, 0}};
  ::poll(fds, 2, kWaitSliceMs);
  if (stoppable) leaveIfStopped();
}

// How a printer command ended, from its wait status.
std::string endedWith(int status) {
  if (WIFSIGNALED(status)) return "was ended by signal " + std::to_string(WTERMSIG(status));
  return "ended with status " + std::to_string(WEXITSTATUS(status));
}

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

std::filesystem::path runningProgramFolder() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

ProgramSearch findPdfPrinter(const std::filesystem::path& programFolder, std::string_view searchPath) {
  ProgramSearch search;
  search.looked = {programFolder, (programFolder / ".." / "libexec" / "tallix").lexically_normal()};
  // PATH's folders (none when it is empty), each once, where it comes first (a PATH often names one twice).
  const std::vector<std::string> onPath =
      searchPath.empty() ? std::vector<std::string>{} : commandFolders(std::string(searchPath).c_str());
  for (const std::filesystem::path folder : onPath)
    if (std::find(search.looked.begin(), search.looked.end(), folder) == search.looked.end())
      search.looked.push_back(folder);
  for (const std::filesystem::path& folder : search.looked) {
    if (isExecutableFile(folder / kPdfPrinterName)) {
      search.found = folder / kPdfPrinterName;
      break;
    }
  }
  return search;
}

PrinterSink::PrinterSink(const std::optional<std::string>& setting, std::string_view deviceName, const Drives& drives,
                         PrinterOptions options)
    : options_(std::move(options)), shown_(printerShown(setting, deviceName)) {
  if (setting && setting->starts_with('|')) {
    command_ = splitCommand(setting->substr(1));
    if (command_.empty()) fail(ENOENT, "printer command", "which names no program");
    startCommand();
    return;
  }
  if (setting && namesPdfFile(*setting)) {
    // Rendered by the PDF printer program into a new file, which replaces
    // the document only once it is complete.
    pdfFile_ = *setting;
    checkDocumentPlace(drives);
    const char* environmentPath = std::getenv("PATH");
    const ProgramSearch search =
        findPdfPrinter(options_.programFolder, options_.searchPath.value_or(environmentPath ? environmentPath : ""));
    if (!search.found) {
      std::string folders;
      for (const std::filesystem::path& folder : search.looked)
        folders += (folders.empty() ? "" : ", ") + folder.string();
      throw IoError(code::DeviceUnavailable, "the PDF printer program",
                    std::string("the PDF printer ") + kPdfPrinterName + " is in none of " + folders +
                        " (beside the program, its libexec/tallix folder, PATH)",
                    kPrinterVariable);
    }
    command_ = {search.found->string(), "--paper", std::string(pdfPaperName(options_.pdfPaper))};
    startCommand();
    return;
  }
  openFile(setting ? *setting : defaultFileName(deviceName), drives);
}

PrinterSink::~PrinterSink() { close(); }

void PrinterSink::fail(int err, std::string_view what, std::string_view why) const {
  throw IoError(printerErrorCode(err), std::string(what), why.empty() ? "" : shown_ + ", " + std::string(why),
                why.empty() ? "" : kPrinterVariable);
}

void PrinterSink::failWithCause(int err, std::string_view what, std::string_view doing) const {
  fail(err, what, "which cannot be " + std::string(doing) + ": " + std::strerror(err));
}

void PrinterSink::checkDocumentPlace(const Drives& drives) const {
  struct stat info {};
  if (::stat(pdfFile_.c_str(), &info) != 0) return;
  refuseInput(drives, info, pdfFile_);
  if (S_ISDIR(info.st_mode)) failWithCause(EISDIR, pdfFile_, "written");
}

void PrinterSink::openFile(const std::string& path, const Drives& drives) {
  // A device or FIFO must not block the open (no reader is ENXIO: unavailable).
  out_ = FileHandle(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666));
  if (!out_.isOpen()) {
    if (errno == ENXIO) fail(ENXIO, path, "a named pipe or device that nothing reads");
    failWithCause(errno, path, "opened");
  }
  struct stat info {};
  if (::fstat(out_.fd(), &info) != 0) failWithCause(errno, path, "opened");
  refuseInput(drives, info, path);
}

void PrinterSink::refuseInput(const Drives& drives, const struct stat& info, const std::string& path) const {
  if (drives.isInput(info.st_dev, info.st_ino))
    fail(ENODEV, path + " is a file the module reads", "which is one of the files the run reads");
}

void PrinterSink::startCommand() {
  std::vector<std::string> words = command_;
  FileHandle document;
  if (!pdfFile_.empty()) {
    // The new document beside the old one, created here, so that a folder
    // that cannot be written is the printer error of the open.
    std::string part = pdfFile_ + ".XXXXXX";
    document = FileHandle(::mkostemp(part.data(), O_CLOEXEC));
    if (!document.isOpen()) failWithCause(errno, pdfFile_, "written");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(document.fd(), 0666 & ~mask);  // as a file the program creates
    pdfPart_ = part;
    words.insert(words.end(), {"--finish", pdfPart_, pdfFile_});
  }
  const auto removePart = [this] {
    if (!pdfPart_.empty()) ::unlink(pdfPart_.c_str());
    pdfPart_.clear();
  };
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    const int err = errno;
    removePart();
    failWithCause(err, "printer pipe", "started");
  }
  FileHandle readEnd(ends[0]);
  FileHandle writeEnd(ends[1]);
  // A small pipe: a slow printer is never more than a little behind the report.
  ::fcntl(writeEnd.fd(), F_SETPIPE_SZ, kCommandPipeBytes);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, readEnd.fd(), STDIN_FILENO);
  if (document.isOpen()) posix_spawn_file_actions_adddup2(&actions, document.fd(), STDOUT_FILENO);
  std::vector<char*> argv = argumentVector(words);
  // Found where the host looks for every command it starts.
  const std::string program = findCommand(words[0], std::getenv("PATH"));
  const int err =
      program.empty() ? ENOENT : posix_spawn(&child_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    child_ = -1;
    removePart();
    failWithCause(err, "printer command", "started");
  }
  ::fcntl(writeEnd.fd(), F_SETFL, O_NONBLOCK);
  out_ = std::move(writeEnd);
  unread_ = std::move(readEnd);
  broken_ = false;
  taken_ = 0;  // this start is sent the whole printout
}

bool PrinterSink::commandEnded() {
  if (child_ <= 0) return true;
  const pid_t ended = ::waitpid(child_, &childStatus_, WNOHANG);
  if (ended == 0 || (ended < 0 && errno == EINTR)) return false;
  if (ended < 0) childStatus_ = W_EXITCODE(1, 0);  // not ours to wait for: no sign of success
  child_ = -1;
  // The PDF printer removes a document it could not complete; this makes sure.
  if (!(WIFEXITED(childStatus_) && WEXITSTATUS(childStatus_) == 0) && !pdfPart_.empty()) ::unlink(pdfPart_.c_str());
  pdfPart_.clear();
  return true;
}

bool PrinterSink::waitForCommand(Clock::time_point deadline, bool stoppable) {
  while (!commandEnded()) {
    if (Clock::now() >= deadline) return false;
    waitAMoment(-1, stoppable);
  }
  return true;
}

void PrinterSink::commandFailed(const std::string& why) {
  broken_ = true;
  out_.close();
  fail(EPIPE, "the printer command ended before the printout did", why);
}

void PrinterSink::restartIfBroken() {
  if (!broken_) return;
  unread_.close();
  if (child_ > 0) {
    endCommand();  // it closed its input but lives on
    closeNote_.clear();
  }
  startCommand();
  send(true);
}

void PrinterSink::countLinesTaken() {
  while (linesCounted_ < lineEnds_.size() && lineEnds_[linesCounted_] <= taken_) {
    ++linesCounted_;
    ++linesSent_;
  }
  if (linesCounted_ == lineEnds_.size()) {
    lineEnds_.clear();
    linesCounted_ = 0;
  }
}

void PrinterSink::send(bool stoppable, Clock::time_point giveUpAt) {
  std::optional<Clock::time_point> idleSince;  // since the printer took its last byte, once it takes none
  while (taken_ < printout_.size()) {
    if (!command_.empty() && commandEnded())
      commandFailed("which " + endedWith(childStatus_) + " before the printout did");
    const ssize_t n = ::write(out_.fd(), printout_.data() + taken_, printout_.size() - taken_);
    if (n > 0) {
      taken_ += static_cast<std::size_t>(n);
      countLinesTaken();
      idleSince.reset();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      const int err = errno;
      if (!command_.empty() && err == EPIPE) commandFailed("which stopped reading before the printout ended");
      failWithCause(err, "printer", "written");
    }
    // The printer takes nothing now: wait a little, for it, a stop signal or the time-out.
    const Clock::time_point now = Clock::now();
    if (!idleSince) idleSince = now;
    if (now - *idleSince > options_.limits.timeout || now >= giveUpAt)
      fail(ETIMEDOUT, "printer", "which took no byte for " + seconds(options_.limits.timeout));
    waitAMoment(out_.fd(), stoppable);
  }
  if (command_.empty()) {  // on paper: nothing to keep
    printout_.clear();
    taken_ = 0;
  }
}

void PrinterSink::throwKeptFailure() {
  if (!keptFailure_) return;
  const IoError failure = *keptFailure_;
  keptFailure_.reset();
  throw failure;
}

template <class Operation>
void PrinterSink::attempt(Operation&& operation) {
  try {
    throwKeptFailure();
    restartIfBroken();
    operation();
  } catch (const IoError&) {
    failed_ = true;
    throw;
  }
  failed_ = false;
}

void PrinterSink::write(std::string_view bytes, std::size_t& taken) {
  if (!out_.isOpen() && !broken_) fail(EBADF, "printer closed");
  attempt([&] {
    if (taken < bytes.size()) {
      printout_.append(bytes.substr(taken));
      taken = bytes.size();
      lineEnds_.push_back(printout_.size());
    }
    // A retry sends at once what the failure held back.
    const bool pageDue = !command_.empty() && lineEnds_.size() - linesCounted_ >= kLinesPerPage;
    if (failed_ || waiting() >= kBufferBytes || pageDue) send(true);
  });
}

void PrinterSink::flush() {
  attempt([&] { send(true); });
}

void PrinterSink::flushBeforeKeyWait() {
  if (failed_ || broken_ || keptFailure_ || waiting() == 0) return;
  try {
    send(true);
  } catch (const IoError& failure) {
    keptFailure_ = failure;
  }
}

void PrinterSink::finish() {
  attempt([&] {
    send(true);
    out_.close();  // a command sees the end of its input
    if (command_.empty()) return;
    if (!waitForCommand(Clock::now() + options_.limits.timeout, true))
      fail(ETIMEDOUT, "the printer command did not end",
           "which had not ended " + seconds(options_.limits.timeout) + " after the end of the printout");
    int unread = 0;
    if (::ioctl(unread_.fd(), FIONREAD, &unread) != 0) unread = 0;
    if (!(WIFEXITED(childStatus_) && WEXITSTATUS(childStatus_) == 0)) commandFailed("which " + endedWith(childStatus_));
    if (unread != 0) commandFailed("which ended and left part of the printout unread");
    unread_.close();
    printout_.clear();
    taken_ = 0;
  });
}

void PrinterSink::close() noexcept {
  if (command_.empty()) {
    // What waits still goes out, as far as the printer takes it.
    if (out_.isOpen()) try {
        send(false, Clock::now() + options_.limits.endGrace);
      } catch (const IoError&) {
        // Already reported, or the run is being left: what is on paper stays.
      }
    out_.close();
    return;
  }
  if (child_ > 0 || out_.isOpen()) endCommand();
  unread_.close();
}

void PrinterSink::endCommand() {
  const bool pdf = !pdfFile_.empty();
  const Clock::time_point deadline = Clock::now() + (pdf ? options_.limits.pdfWait : options_.limits.endGrace);
  if (!broken_ && out_.isOpen()) try {
      send(false, deadline);
    } catch (const IoError&) {
      // The command takes no more: it gets the end of its input with what it has.
    }
  out_.close();
  unread_.close();
  if (waitForCommand(deadline, false)) return;
  if (pdf) {
    // Killed, it would leave no document at all: it completes the document by itself.
    closeNote_ = "the PDF printer had not finished " + pdfFile_ + " after " + seconds(options_.limits.pdfWait) +
                 "; it puts the document in place when it has";
    child_ = -1;
    return;
  }
  const std::string what = "the printer command " + command_.front() + " did not end when the run was left";
  ::kill(child_, SIGTERM);
  if (waitForCommand(Clock::now() + options_.limits.killGrace, false)) {
    closeNote_ = what + ": it was asked to end (SIGTERM)";
    return;
  }
  ::kill(child_, SIGKILL);
  while (::waitpid(child_, &childStatus_, 0) < 0 && errno == EINTR) {}
  child_ = -1;
  closeNote_ = what + ": it was asked to end (SIGTERM) and killed " + seconds(options_.limits.killGrace) + " later";
}

}  // namespace tx::host

#include "host/printer_sink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <vector>

#include "host/error_codes.h"
#include "host/io_error.h"
#include "host/program_start.h"

extern char** environ;

namespace tx::host {

namespace {

[[noreturn]] void fail(int err, std::string_view what) { throw IoError(printerErrorCode(err), std::string(what)); }

}  // namespace

std::string PrinterSink::defaultFileName(std::string_view deviceName) {
  std::string name;
  for (char c : deviceName)
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return (name.empty() ? std::string("PRN") : name) + ".PRN";
}

PrinterSink::PrinterSink(const std::optional<std::string>& setting, std::string_view deviceName) {
  if (setting && setting->starts_with('|')) {
    std::vector<std::string> words = splitCommand(setting->substr(1));
    if (words.empty()) fail(ENOENT, "printer command");
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) fail(errno, "printer pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    std::vector<char*> argv = argumentVector(words);
    int err = posix_spawnp(&child_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
    if (err != 0) {
      ::close(pipeEnds[1]);
      child_ = -1;
      fail(err, "printer command");
    }
    out_ = FileHandle(pipeEnds[1]);
    return;
  }
  if (setting && namesPdfFile(*setting)) {
    pdf_ = std::make_unique<PdfPrinter>(*setting);
    return;
  }
  const std::string path = setting ? *setting : defaultFileName(deviceName);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) fail(errno, path);
  out_ = FileHandle(fd);
}

PrinterSink::~PrinterSink() { close(); }

void PrinterSink::write(std::string_view bytes, std::size_t& sent) {
  if (pdf_) {
    pdf_->write(bytes.substr(sent));
    sent = bytes.size();
    return;
  }
  if (!out_.isOpen()) fail(EBADF, "printer closed");
  while (sent < bytes.size()) {
    ssize_t n = ::write(out_.fd(), bytes.data() + sent, bytes.size() - sent);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, "printer");
    }
    sent += static_cast<std::size_t>(n);
  }
}

void PrinterSink::close() noexcept {
  if (pdf_) pdf_->close();
  out_.close();
  if (child_ > 0) {
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {}
    child_ = -1;
  }
}

}  // namespace tx::host

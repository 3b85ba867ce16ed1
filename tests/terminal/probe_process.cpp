/*
 * Starts a program on a pseudo-terminal or on pipes and lets a test type at it, read its screen
 * output and read its report. The constructor forks and keeps three descriptors: keyboard,
 * terminal output and report pipe. All reading goes through pump, which appends to two buffers;
 * the waiting methods look in a buffer first, then pump until their deadline. Under job control
 * one more process sits between the test and the program: pid_ is then the shell and program_ its
 * child.
 */
#include "tests/terminal/probe_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace tx::host::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The message is built from errno, so the call being checked should be the last one made before
// this.
void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed: " + std::strerror(errno));
}

// The test's own environment without anything that would change how the
// probe sees its terminal, then the setup's settings.
std::vector<std::string> environmentFor(const ProbeSetup& setup) {
  // Matched as prefixes: "LC_" and "TX_" drop whole families, while "TERM=" drops that one
  // variable and leaves TERMINFO alone.
  static const char* const kDropped[] = {"TERM=", "LANG=", "LC_", "LINES=", "COLUMNS=", "NO_COLOR=", "TX_"};
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool dropped = false;
    for (const char* prefix : kDropped) dropped = dropped || text.starts_with(prefix);
    if (!dropped) environment.push_back(text);
  }
  if (!setup.term.empty()) environment.push_back("TERM=" + setup.term);
  environment.push_back("LC_ALL=" + setup.locale);
  environment.insert(environment.end(), setup.environment.begin(), setup.environment.end());
  return environment;
}

// The pointers lead into the strings themselves, so the vector must outlive them unchanged. The
// closing null is what execve needs to find the end.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Appends what fd has to offer; false at its end (end of file, or EIO from
// a pty whose other side has closed).
bool drain(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    // Needs a non-blocking descriptor; otherwise the loop would hang here once everything had been
    // read.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      return true;
    } else {
      return false;
    }
  }
}

}  // namespace

namespace {

// The job-control shell: puts the program in a process group of its own in
// the foreground of the terminal, tells the report the program's pid, says
// "stopped" on the report each time it stops, and ends as it ends.
[[noreturn]] void runUnderShell(char** argv, char** envp) {
  // Holds the child back until it owns the terminal. A program that set terminal modes from a
  // background group would be stopped by SIGTTOU.
  int go[2];
  if (pipe2(go, O_CLOEXEC) != 0) _exit(126);
  const pid_t child = fork();
  if (child == 0) {
    char byte = 0;
    ::close(go[1]);
    // The child has closed its own write end, so if the shell dies this read returns 0 and the
    // child exits instead of waiting forever.
    if (::read(go[0], &byte, 1) != 1) _exit(126);  // until the shell has made it the foreground
    execve(argv[0], argv, envp);
    _exit(127);
  }
  setpgid(child, child);
  tcsetpgrp(STDIN_FILENO, child);
  // Written before the child is released, so it is the first line of the report, where the
  // constructor expects it.
  const std::string line = "pid " + std::to_string(child) + "\n";
  if (::write(3, line.data(), line.size()) < 0) _exit(126);
  if (::write(go[1], "", 1) != 1) _exit(126);
  for (;;) {
    int status = 0;
    // WUNTRACED makes waitpid return for a stop as well as for an end.
    if (waitpid(child, &status, WUNTRACED) < 0) _exit(126);
    if (WIFSTOPPED(status)) {
      if (::write(3, "stopped\n", 8) < 0) _exit(126);
      continue;
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
}

}  // namespace

ProbeProcess::ProbeProcess(const ProbeSetup& setup) {
  std::vector<std::string> arguments = {TX_TERMINAL_PROBE, "/dev/fd/3"};
  if (!setup.program.empty()) arguments = {setup.program};
  arguments.insert(arguments.end(), setup.arguments.begin(), setup.arguments.end());
  std::vector<std::string> environment = environmentFor(setup);
  std::vector<char*> argv = pointersTo(arguments);
  std::vector<char*> envp = pointersTo(environment);

  int reportPipe[2];
  // Close-on-exec keeps stray pipe ends out of the program. Its report end survives as descriptor
  // 3, since a dup2 copy does not inherit the flag.
  check(pipe2(reportPipe, O_CLOEXEC) == 0, "pipe2");
  int childInput = -1;
  int childOutput = -1;
  if (setup.terminal) {
    winsize window{static_cast<unsigned short>(setup.rows), static_cast<unsigned short>(setup.columns), 0, 0};
    check(openpty(&terminal_, &childOutput, nullptr, nullptr, &window) == 0, "openpty");
    fcntl(terminal_, F_SETFD, FD_CLOEXEC);
    tcgetattr(childOutput, &initialModes_);
    // One descriptor serves both directions of a pty, which is why the destructor compares the two
    // before closing.
    keyboard_ = terminal_;
  } else {
    int input[2];
    int output[2];
    check(pipe2(input, O_CLOEXEC) == 0 && pipe2(output, O_CLOEXEC) == 0, "pipe2");
    childInput = input[0];
    keyboard_ = input[1];
    childOutput = output[1];
    terminal_ = output[0];
  }

  pid_ = fork();
  check(pid_ >= 0, "fork");
  if (pid_ == 0) {
    if (setup.terminal) {
      login_tty(childOutput);  // new session, the pty as controlling terminal and standard streams
    } else {
      setsid();  // no controlling terminal at all
      dup2(childInput, STDIN_FILENO);
      dup2(childOutput, STDOUT_FILENO);
      dup2(childOutput, STDERR_FILENO);
    }
    dup2(reportPipe[1], 3);
    if (!setup.workingDirectory.empty() && chdir(setup.workingDirectory.c_str()) != 0) _exit(126);
    if (setup.jobControl) runUnderShell(argv.data(), envp.data());
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  ::close(childOutput);
  // The parent gives up the child's ends, output included; while it held one open, the end of the
  // output would never show.
  if (childInput >= 0) ::close(childInput);
  ::close(reportPipe[1]);
  report_ = reportPipe[0];
  setNonBlocking(terminal_);
  setNonBlocking(report_);
  program_ = pid_;
  if (setup.jobControl) {
    const std::optional<std::string> line = nextReportLine(Milliseconds(5000));
    check(line && line->starts_with("pid "), "the job-control shell");
    program_ = std::stoi(line->substr(4));
  }
}

ProbeProcess::~ProbeProcess() {
  // waitForExit sets pid_ to -1 once it has reaped the process, so a number the system may have
  // reused is not killed.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  ::close(terminal_);
  ::close(report_);
  if (keyboard_ != terminal_) ::close(keyboard_);
}

void ProbeProcess::send(const std::string& bytes) {
  check(::write(keyboard_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
}

void ProbeProcess::pump(Clock::time_point deadline) {
  std::vector<pollfd> fds;
  // A stream that has ended is left out, because poll would return for it at once and the wait
  // would spin.
  if (!outputEnded_) fds.push_back({terminal_, POLLIN, 0});
  if (!reportEnded_) fds.push_back({report_, POLLIN, 0});
  if (fds.empty()) return;
  const auto wait = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
  poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(wait, 0)));
  if (!outputEnded_) outputEnded_ = !drain(terminal_, output_);
  if (!reportEnded_) reportEnded_ = !drain(report_, reportText_);
}

std::optional<std::string> ProbeProcess::nextReportLine(Milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    // Buffered lines are handed out even after the report has ended. From "ready\nkey 113\n" this
    // returns "ready" and keeps the rest; text without a newline stays in the buffer.
    if (const std::size_t end = reportText_.find('\n'); end != std::string::npos) {
      std::string line = reportText_.substr(0, end);
      reportText_.erase(0, end + 1);
      return line;
    }
    if (reportEnded_ || Clock::now() >= deadline) return std::nullopt;
    pump(deadline);
  }
}

bool ProbeProcess::waitForOutput(const std::string& text, std::size_t from, Milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    // output_ is never shortened, so an offset taken from output().size() stays valid and skips
    // text seen earlier.
    if (output_.find(text, from) != std::string::npos) return true;
    if (outputEnded_ || Clock::now() >= deadline) return false;
    pump(deadline);
  }
}

int ProbeProcess::waitForExit(Milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // Collect the last output: a pty reports EIO once it has all been read.
      const Clock::time_point drained = Clock::now() + Milliseconds(500);
      while (!(outputEnded_ && reportEnded_) && Clock::now() < drained) pump(drained);
      endedBySignal_ = WIFSIGNALED(status);
      // A program ended by SIGTERM, signal 15, gives 143.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (Clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return -1;
    }
    // Short turns, because an exit need not wake poll. Reading meanwhile also keeps a program from
    // blocking on a full pipe or pty.
    pump(std::min(deadline, Clock::now() + Milliseconds(10)));
  }
}

void ProbeProcess::resize(int rows, int columns) {
  // The kernel sends SIGWINCH to the terminal's foreground group when the size changes.
  const winsize window{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  check(ioctl(terminal_, TIOCSWINSZ, &window) == 0, "TIOCSWINSZ");
}

void ProbeProcess::signal(int number) { check(kill(program_, number) == 0, "kill"); }

termios ProbeProcess::currentModes() const {
  termios modes{};
  tcgetattr(terminal_, &modes);
  return modes;
}

}  // namespace tx::host::testing

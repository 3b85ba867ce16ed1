#pragma once
// Runs the terminal probe in a pseudo-terminal (or, for the no-terminal
// case, on pipes) and collects what it writes to the terminal and to its
// report. Every wait is bounded; a probe still running at the end is killed.
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tx::host::testing {

using Milliseconds = std::chrono::milliseconds;

struct ProbeSetup {
  std::string program;                 // empty: the probe; else a program run with `arguments` alone
  std::vector<std::string> arguments;  // after the report path: mode and options
  bool terminal = true;                // false: standard input and output are pipes
  int rows = 25;
  int columns = 80;
  std::string term = "xterm";  // empty: TERM unset
  std::string locale = "C.UTF-8";
  std::vector<std::string> environment;  // extra NAME=value entries
  // Run under a small job-control shell, as from an interactive shell: the
  // program is in a foreground process group of its own, so that Ctrl-Z
  // really stops it. The shell reports "stopped" when it stops.
  bool jobControl = false;
  std::string workingDirectory;  // empty: the test's own
};

class ProbeProcess {
 public:
  explicit ProbeProcess(const ProbeSetup& setup);
  ~ProbeProcess();
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;

  // Types bytes at the probe's keyboard.
  void send(const std::string& bytes);

  // The next line of the report, or nothing if none came within the timeout.
  std::optional<std::string> nextReportLine(Milliseconds timeout);

  // Keeps reading the probe's output until it contains text after the given
  // offset, or the timeout passes.
  bool waitForOutput(const std::string& text, std::size_t from, Milliseconds timeout);

  // The probe's exit status, or -1 if it did not end in time (it is killed).
  // A probe ended by a signal gives 128 + the signal, and endedBySignal().
  int waitForExit(Milliseconds timeout);
  bool endedBySignal() const { return endedBySignal_; }

  void resize(int rows, int columns);

  // Sends the probe a signal (under job control, the program the shell
  // started, not the shell).
  void signal(int number);

  // Everything the probe wrote to its terminal (or standard output) so far.
  const std::string& output() const { return output_; }

  // The terminal modes before the probe started, and now.
  const termios& initialModes() const { return initialModes_; }
  termios currentModes() const;

 private:
  // Reads whatever is available, waiting at most until the deadline.
  void pump(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  pid_t program_ = -1;  // the program itself: pid_, or the shell's child
  int terminal_ = -1;   // pty master, or the read end of the output pipe
  int keyboard_ = -1;   // pty master, or the write end of the input pipe
  int report_ = -1;
  bool outputEnded_ = false;
  bool reportEnded_ = false;
  bool endedBySignal_ = false;
  termios initialModes_{};
  std::string output_;
  std::string reportText_;
};

}  // namespace tx::host::testing

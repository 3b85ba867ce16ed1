#pragma once
// The signals that ask a program to stop: TERM, INT, HUP and QUIT. Their
// handler only takes note. The run sees the note at its next keyboard check
// or wait and leaves by StopRequest, so that on the way out the lines
// produced are written, the files closed and the terminal given back; the
// program then ends with status 128 + the signal.
#include <chrono>
#include <string_view>

namespace tx::host {

// Thrown where a stop is noticed; caught at the top of the program only.
struct StopRequest {
  int signal;
};

// Installs the handlers of the stop signals, and ignores SIGPIPE and
// SIGXFSZ, so that a printer command that went away or a file-size limit
// fails the write (EPIPE, EFBIG) instead of ending the program. Once, before
// the terminal is taken (so that ncurses leaves these signals to us).
void installSignalHandlers();
// Ignores the stop signals, for a helper program that ends when the program
// that started it closes its input.
void ignoreStopSignals();

// The first stop signal that arrived, or 0.
int stopSignal();
// Throws StopRequest once a stop signal has arrived.
void leaveIfStopped();
// Readable from the moment a stop signal arrives, and from then on: a wait
// that polls it cannot sleep through one. -1 before the handlers exist.
int stopNoticeFd();

// A stop the program asks for itself, as if the signal had arrived (a
// Ctrl-C typed as a key is SIGINT).
void requestStop(int signal);

// Waits `duration`, or less when a stop signal arrives meanwhile.
void waitUnlessStopped(std::chrono::milliseconds duration);

// "SIGTERM", "SIGINT", "SIGHUP", "SIGQUIT"; empty for any other signal.
std::string_view stopSignalName(int signal);
// The signal of such a name, or 0.
int stopSignalNamed(std::string_view name);

// As a shell reports a program ended by the signal.
constexpr int stopExitStatus(int signal) { return 128 + signal; }

}  // namespace tx::host

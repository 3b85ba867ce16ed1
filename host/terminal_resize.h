#pragma once
// Notice that the terminal must be shown anew: its size changed (SIGWINCH)
// or the program was continued after a stop (SIGCONT, after Ctrl-Z and
// fg), as a file descriptor that becomes readable, so that waiting for keys
// and for a notice is one poll() and no signal can slip in between a check
// and the wait.
#include <signal.h>

namespace tx::host {

class ResizeWatch {
 public:
  // Installs the handlers; the previous ones come back on destruction. One
  // watch at a time.
  ResizeWatch();
  ~ResizeWatch();
  ResizeWatch(const ResizeWatch&) = delete;
  ResizeWatch& operator=(const ResizeWatch&) = delete;

  // Readable once a notice has come.
  int fd() const { return readEnd_; }

  // Whether a notice came since the last call; clears it.
  bool takeNotice();

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
  struct sigaction previousResize_ {};
  struct sigaction previousContinue_ {};
};

}  // namespace tx::host

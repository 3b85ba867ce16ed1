#pragma once
// Notice of a change of the terminal's size (SIGWINCH), as a file
// descriptor that becomes readable, so that waiting for keys and for a
// resize is one poll() and no signal can slip in between a check and the
// wait.
#include <signal.h>

namespace tx::host {

class ResizeWatch {
 public:
  // Installs the handler; the previous one comes back on destruction. One
  // watch at a time.
  ResizeWatch();
  ~ResizeWatch();
  ResizeWatch(const ResizeWatch&) = delete;
  ResizeWatch& operator=(const ResizeWatch&) = delete;

  // Readable once the size has changed.
  int fd() const { return readEnd_; }

  // Whether the size changed since the last call; clears the notice.
  bool takeNotice();

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
  struct sigaction previousAction_ {};
};

}  // namespace tx::host

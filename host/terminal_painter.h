#pragma once
// Brings the terminal up to date with the Screen: the rows that changed and
// the cursor, in one refresh.
#include <array>
#include <optional>

#include "host/screen.h"
#include "host/terminal_colours.h"
#include "host/terminal_cursor.h"
#include "host/terminal_session.h"

namespace tx::host {

class TerminalPainter {
 public:
  explicit TerminalPainter(TerminalSession& session);

  // The terminal lost what it showed (its size changed, or another program
  // had it): repaint it all, the cursor and its shape included.
  void invalidate() {
    repaintAll_ = true;
    cursor_.reset();
  }

  void show(Screen& screen);

 private:
  struct ShownCursor {
    int row;
    int column;
    bool visible;
    CursorShape shape;
    friend bool operator==(const ShownCursor&, const ShownCursor&) = default;
  };

  void drawRow(const Screen& screen, int row);
  void showCursor(const ShownCursor& cursor);

  TerminalSession& session_;
  std::array<CellStyle, 256> styles_;  // by attribute byte
  bool repaintAll_ = true;
  std::optional<ShownCursor> cursor_;
};

}  // namespace tx::host

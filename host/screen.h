#pragma once
// The 80 x 25 text screen as the modules draw it: a character (code page
// 437) and an attribute byte per cell, plus the cursor. Both console back
// ends present this same model.
#include <array>
#include <cstdint>

namespace tx::host {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attribute = 0x07;
  friend constexpr bool operator==(Cell, Cell) = default;
};

struct CursorState {
  int row = 1;     // 1-based
  int column = 1;  // 1-based
  bool visible = true;
  int startLine = 6;  // cursor shape: start and stop scan lines
  int stopLine = 7;
};

class Screen {
 public:
  Screen();

  // Rows and columns are 1-based; positions outside the screen are ignored
  // (writes) or read as a blank cell (reads).
  Cell at(int row, int column) const;
  void put(int row, int column, Cell cell);
  void fill(Cell cell);

  CursorState& cursor() { return cursor_; }
  const CursorState& cursor() const { return cursor_; }

  // Bit r-1 is set when row r changed since the last takeDirtyRows().
  std::uint32_t takeDirtyRows();
  // Counts every change; a back end compares it to skip work when nothing changed.
  std::uint64_t generation() const { return generation_; }

 private:
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_{};
  CursorState cursor_{};
  std::uint32_t dirtyRows_ = (1u << kScreenRows) - 1;
  std::uint64_t generation_ = 0;
};

}  // namespace tx::host

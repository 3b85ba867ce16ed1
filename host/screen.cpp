/*
 * Keeps the grid of cells and records what changed: a write that alters a cell marks its row dirty
 * and raises the generation, while rewriting the same cell does neither.
 */
#include "host/screen.h"

namespace tx::host {

Screen::Screen() { fill(Cell{}); }

Cell Screen::at(int row, int column) const {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) return Cell{};
  return cells_[row - 1][column - 1];
}

void Screen::put(int row, int column, Cell cell) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) return;
  Cell& target = cells_[row - 1][column - 1];
  if (target == cell) return;
  target = cell;
  dirtyRows_ |= 1u << (row - 1);
  ++generation_;
}

void Screen::fill(Cell cell) {
  for (auto& row : cells_) row.fill(cell);
  // Sets bits 0 to 24, one per row, even where cells already held this value.
  dirtyRows_ = (1u << kScreenRows) - 1;
  ++generation_;
}

std::uint32_t Screen::takeDirtyRows() {
  std::uint32_t rows = dirtyRows_;
  dirtyRows_ = 0;
  return rows;
}

}  // namespace tx::host

#pragma once
// Printed lines as tables of pieces, each a text at its column: the
// headings of the reports are written so, one table a line.
#include <span>
#include <string_view>

namespace tx {

class PrinterChannel;

struct Piece {
  int column;
  std::string_view text;
};

// Each piece at its column on the current line, in order (the line is
// ended first where it is already past a piece's column); the line stays
// open.
void printPieces(PrinterChannel& channel, std::span<const Piece> pieces);
// The same, then the line ends.
void printPieceLine(PrinterChannel& channel, std::span<const Piece> pieces);

}  // namespace tx

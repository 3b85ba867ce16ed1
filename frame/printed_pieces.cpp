/*
 * Feeds a table of texts to the printer channel, which holds the line until it fills or is ended.
 */
#include "frame/printed_pieces.h"

#include "frame/printer_channel.h"

namespace tx {

void printPieces(PrinterChannel& channel, std::span<const Piece> pieces) {
  for (const Piece& piece : pieces) {
    channel.moveTo(piece.column);
    channel.text(piece.text);
  }
}

void printPieceLine(PrinterChannel& channel, std::span<const Piece> pieces) {
  printPieces(channel, pieces);
  channel.endLine();
}

}  // namespace tx

#pragma once
// The printer stream as a page printer reads it: CR returns to the first
// column, LF goes down a line, a form feed (or a 67th line) starts a new
// page, and the characters land at their line and column.
//
// Printer commands are left out, read by the printer command language's
// grammar: Esc and one character from '0' to '_' (Esc E, Esc 9), or Esc and a
// command with parameters: a parameterised character ('!' to '/') or a
// group character ('`' to '~') of its own (Esc x 1), then values (digits,
// sign, point) and parameter characters ('`' to '~') up to the terminating
// character ('@' to '^'): Esc ( s 12 H, Esc & l 1 O. A command never reaches
// past its line: a byte that cannot belong to it (a line end, a blank, a
// text character) ends it and counts as it would anywhere else. Other
// control bytes (condensed print and the like) are left out.
#include <string_view>

namespace tx::host {

class PageReader {
 public:
  static constexpr int kColumns = 132;
  static constexpr int kLinesPerPage = 66;

  // What the reader finds on the pages, in stream order.
  class Pages {
   public:
    virtual ~Pages() = default;
    // A character to show (blanks and columns past 132 are not passed on);
    // line and column from 0.
    virtual void character(int line, int column, unsigned char byte) = 0;
    virtual void endPage() = 0;
  };

  explicit PageReader(Pages& pages) : pages_(pages) {}

  void read(std::string_view bytes);
  // The end of the stream: the page in hand ends, unless nothing is on it
  // (the form feed after the last page starts no page of its own).
  void end();

 private:
  enum class Command { None, Started, Parameters };

  void put(unsigned char byte);
  // Whether `byte` belongs to the command in hand; false once it has ended.
  bool inCommand(unsigned char byte);
  void newPage();

  Pages& pages_;
  int line_ = 0;
  int column_ = 0;
  bool pageUsed_ = false;
  Command command_ = Command::None;
};

}  // namespace tx::host

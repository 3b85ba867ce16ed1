#pragma once
// The printer channel: the printer sink of the module opened as a text
// stream of 132 columns, and the rules by which the reports place pieces on
// its lines (columns, texts, masked amounts, whole numbers, line ends,
// control lines). The current line is kept here until it ends; then it goes
// out in one Print step, which a retry resumes where the failure stopped
// it, so nothing reaches the paper twice. Between two printed lines the
// keyboard is checked: that is where F1 and F10 take effect while printing.
//
// The channel owns its sink for the life of the printout: a report ends it
// with finish(); one that leaves the printing early (F10, an exit from the
// error recovery, a stop) abandons it, and a channel that goes without
// either does that itself, so every way out closes the printer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "frame/exact_value.h"
#include "frame/module.h"

namespace tx {

namespace host {
class PrinterSink;
}  // namespace host

class PrinterChannel {
 public:
  static constexpr int kWidth = 132;

  // Opens the printer sink (step OpenPrinter) and, when the set-up flag is
  // "Y", sends the set-up string as a line of its own: the 10-character one
  // for pitch "12", else the 3-character one, blanks included. Amounts go
  // through the amount mask of the module's company record.
  explicit PrinterChannel(Module& module);
  // A printout neither finished nor abandoned is abandoned.
  ~PrinterChannel();
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;

  // The end of a printout that was not cut short (step ClosePrinter): the
  // printer is closed, and a printer command must have taken all of it. A
  // retry starts the command again with the whole printout.
  void finish();
  // The end of a printout cut short: the printer is closed as it stands
  // (the lines it has taken stay on paper), and the run notes how far
  // printing got. Nothing is printed after either end: a line written then
  // is a bad file number (52).
  void abandon() noexcept;

  // The 1-based column of the next character on the current line.
  int position() const { return static_cast<int>(length_) + 1; }

  // Blanks up to column n (1 to 132); when the line is already past n, it
  // is ended first and the blanks go on the next line.
  void moveTo(int column);
  // Written as it stands from the print position. Each time the line fills
  // column 132 it ends, and the rest of the piece goes on the next line.
  void text(std::string_view piece);
  // Through the amount mask: 16 columns, or more after a "%".
  void amount(const ExactValue& value);
  // Through any mask of formatUsing, one value per numeric field.
  void masked(std::string_view mask, const ExactValue& value);
  void masked(std::string_view mask, std::span<const long double> values);
  void masked(std::string_view mask, std::span<const ExactValue> values);
  // Without a mask (page numbers): a blank (a minus sign when negative), the
  // digits and a blank.
  void number(std::int16_t value);
  // Ends the current line (CR LF). A line that reached column 132 has
  // already ended by itself; a line end asked for directly after that ends
  // this same line, so it adds no empty line. A second one does.
  void endLine();
  // A text that stands as a line of its own: written at the end of an open
  // line, which is then ended; on a fresh line, a line by itself.
  void controlLine(std::string_view control);
  // The page-start control string of the parameter block as a control line.
  void pageStart();
  // Byte 12 as a control line.
  void formFeedLine();

 private:
  // Sends the current line and its CR LF, then checks the keyboard.
  void writeLine();
  // The sink goes, and with it the flush before each wait for a key.
  void release() noexcept;

  Module& module_;
  std::unique_ptr<host::PrinterSink> sink_;  // none once the printout has ended
  std::string_view amountMask_;
  // The current line, not yet sent, with room for its CR LF; blanks past its length.
  std::array<char, kWidth + 2> line_;
  std::size_t length_ = 0;     // of the current line
  std::string formatted_;      // a masked text before it joins the line (kept: no allocation per amount)
  bool endedAtWidth_ = false;  // the last line ended at column 132 and nothing came since
};

}  // namespace tx

#pragma once
// The layout of the printed forms and schedules on the printer channel:
// pieces of text at columns, amounts through the amount mask (16 columns),
// runs of dots, rules of 123 "-" from the margin (column 10) and of 132 from
// column 1, and heading lines as tables of pieces. It writes what it is
// given and reads nothing: the pages take their figures from FormData.
#include <cstdint>
#include <span>
#include <string_view>

#include "frame/printed_pieces.h"
#include "frame/printer_channel.h"

namespace tx::form4562 {

inline constexpr int kMargin = 10;       // the printer left margin
inline constexpr int kRuleLength = 123;  // columns 10-132

class FormLayout {
 public:
  explicit FormLayout(PrinterChannel& printer) : printer_(printer) {}

  // A text at a column (the line is ended first when it is already past it).
  void at(int column, std::string_view text);
  // An amount through the amount mask at a column.
  void amountAt(int column, const ExactValue& value);
  // A text or an amount directly at the print position.
  void text(std::string_view text) { printer_.text(text); }
  void amount(const ExactValue& value) { printer_.amount(value); }
  // A value, or one a numeric field, through a mask of its own at a column.
  void maskedAt(int column, std::string_view mask, const ExactValue& value);
  void maskedAt(int column, std::string_view mask, std::span<const ExactValue> values);
  // A page number: no mask, a blank on either side.
  void number(std::int16_t value) { printer_.number(value); }
  // `count` dots directly after the text before them.
  void dots(int count);
  void endLine() { printer_.endLine(); }
  void pageStart() { printer_.pageStart(); }

  // A text at the margin as a line of its own.
  void marginLine(std::string_view text);
  // 123 "-" from the margin, as a line.
  void rule();
  // 132 "-" from column 1, on a line of their own (an open line is ended first).
  void fullRule();
  // The pieces of one line, each at its column; then the line ends.
  void headingLine(std::span<const Piece> pieces);
  // A text at the margin, `dotCount` dots and an amount at `amountColumn`; the line ends.
  void dottedLine(std::string_view text, int dotCount, long double amount, int amountColumn = 112);

 private:
  PrinterChannel& printer_;
};

}  // namespace tx::form4562

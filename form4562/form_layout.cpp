/*
 * Turns layout calls into printer channel calls: a piece is a move to its column followed by the
 * output. No state is kept here beyond the channel, so the print position carries over from one
 * call to the next.
 */
#include "form4562/form_layout.h"

#include <string>

namespace tx::form4562 {

void FormLayout::at(int column, std::string_view text) {
  printer_.moveTo(column);
  printer_.text(text);
}

void FormLayout::amountAt(int column, const ExactValue& value) {
  printer_.moveTo(column);
  printer_.amount(value);
}

void FormLayout::maskedAt(int column, std::string_view mask, const ExactValue& value) {
  printer_.moveTo(column);
  printer_.masked(mask, value);
}

void FormLayout::maskedAt(int column, std::string_view mask, std::span<const ExactValue> values) {
  printer_.moveTo(column);
  printer_.masked(mask, values);
}

// The count must not be negative: the cast would turn -1 into a huge length and std::string would
// throw.
void FormLayout::dots(int count) { printer_.text(std::string(static_cast<std::size_t>(count), '.')); }

void FormLayout::marginLine(std::string_view text) {
  at(kMargin, text);
  printer_.endLine();
}

void FormLayout::rule() {
  at(kMargin, std::string(kRuleLength, '-'));
  printer_.endLine();
}

// Moving to column 1 ends an open line; unlike rule(), no line end is written after the dashes.
void FormLayout::fullRule() { at(1, std::string(PrinterChannel::kWidth, '-')); }

void FormLayout::headingLine(std::span<const Piece> pieces) { printPieceLine(printer_, pieces); }

void FormLayout::dottedLine(std::string_view text, int dotCount, long double amount, int amountColumn) {
  at(kMargin, text);
  dots(dotCount);
  amountAt(amountColumn, amount);
  printer_.endLine();
}

}  // namespace tx::form4562

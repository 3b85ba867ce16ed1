#pragma once
// Small numeric and text conversions shared by the modules. All arithmetic
// is in single precision, as the stored dates are singles.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tx {

// Stored date MMDDYY -> sortable YYMMDD (123185 -> 851231; 0 -> 0).
float sortableDate(float storedDate);
// Period MMYY -> sortable YYMM (1285 -> 8512).
float sortablePeriod(std::int16_t period);
// (row, column), 1-based -> (row-1)*256 + (column-1).
int packedPosition(int row, int column);
// Characters first..first+length-1 (1-based) of a text, as far as it has them.
std::string_view mid(std::string_view text, std::size_t first, std::size_t length);
// Stored date -> "MM/DD/YY"; "00/00/00" below 1.
std::string dateText(float storedDate);

// The numeric value of a text as the ordinary decimal parse gives it: its
// leading decimal number (blanks skipped, sign, digits, point, exponent);
// a text without one counts as 0. Whole numbers of up to 15 digits take a
// short integer routine; anything else the general parse below.
double textValue(std::string_view text);
// The same value by the general parse of sequential input, for every text.
double parsedTextValue(std::string_view text);

// Conversion to the nearest integer (halves away from zero), clamped to the
// 16-bit range.
std::int16_t nearestInteger(double value);

}  // namespace tx

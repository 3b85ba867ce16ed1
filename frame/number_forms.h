#pragma once
// The number-to-text forms of the system, in one place. All of them work
// from the exact stored value: no intermediate binary-to-decimal step.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "frame/exact_value.h"

namespace tx {

// Which stored form a value came from (or is computed in): singles show at
// most 7 significant digits, doubles at most 16.
enum class Precision { Single, Double };

// The ordinary number-to-text form: a leading blank for a value that is not
// negative, "-" otherwise; at most 7 / 16 significant digits, correctly
// rounded (halves away from zero); no leading zero before the point (" .5"),
// no trailing zeros; exponent form ("E+07" for singles, "D+16" for doubles)
// where the plain form would need more digits.
std::string numberText(long double value, Precision precision);
std::string numberText(std::int16_t value);

// A number written by PRINT without a mask: the ordinary form followed by one blank.
std::string printedNumber(long double value, Precision precision);

// A number written by WRITE, as the items of a comma-separated line: the
// ordinary form without its leading blank. This is the general path from
// any value, and the reference that writers of stored values in place are
// tested against.
std::string writtenNumber(long double value, Precision precision);
std::string writtenNumber(std::int16_t value);
// Appending variants.
void appendWrittenNumber(std::string& out, long double value, Precision precision);
void appendWrittenNumber(std::string& out, std::int16_t value);

// A print mask applied to values, as PRINT USING does: each run of "#"
// (with "$$", "," and ".") is a numeric field that takes the next value,
// right-aligned, rounded half away from zero from the exact value; the
// other characters are written as they stand. A value too wide for its
// field is written whole after a "%". The masks in use:
//   "$$###,###,###.##"  "$$##,###,###,###"  "##"  "##,###"  "#####"
//   "###,###,###.##"  "###,###,###.##     ###,###,###.##"
//   "Count: #####         ###,###,###.##"
//   "###,###,###.##       ###,###,###.##       ###,###,###.##       ###,###,###.## "
std::string formatUsing(std::string_view mask, std::span<const long double> values);
std::string formatUsing(std::string_view mask, long double value);
// The same appended to `out`, for writers that reuse one buffer; the values
// also as ExactValues, which need no splitting.
void appendUsing(std::string& out, std::string_view mask, std::span<const long double> values);
void appendUsing(std::string& out, std::string_view mask, std::span<const ExactValue> values);

namespace detail {
// formatUsing by its general path alone, for every value: the reference
// that its fast path for the common amounts is held to.
std::string formatUsingExact(std::string_view mask, std::span<const long double> values);
}  // namespace detail

}  // namespace tx

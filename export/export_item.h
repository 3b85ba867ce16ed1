#pragma once
// One item of an export line and its comma, as the line writers write it.
#include <cstdint>
#include <cstring>

#include "export/export_line_items.h"
#include "export/stored_number_form.h"

namespace tx::export_::line_items {

// A single below 1 (zero, a fraction, a negative value) by its bytes: the
// sign bit, or an exponent byte of at most 128 (the value m * 2^(x - 152)
// with a 24-bit mantissa m is at least 1 from x = 129 on).
inline bool singleBelowOne(const std::uint8_t* stored) { return (stored[2] & 0x80) != 0 || stored[3] <= 128; }

// A number item at `bytes` in its export form and its comma.
inline char* writeNumberItem(char* out, const std::uint8_t* bytes, Write write, std::uint8_t width) {
  if (write == Write::Integer) {
    std::int16_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    out = writeIntegerNumber(out, value);
  } else if (write == Write::WholeSingle) {
    if (singleBelowOne(bytes)) *out++ = '0';
    else out = writeNonZeroStoredNumber<Precision::Single>(out, bytes);
  } else if (bytes[width - 1] == 0) {  // most amounts are zero (an exponent byte of 0)
    *out++ = '0';
  } else {
    out = write == Write::Single ? writeNonZeroStoredNumber<Precision::Single>(out, bytes)
                                 : writeNonZeroStoredNumber<Precision::Double>(out, bytes);
  }
  *out = ',';
  return out + 1;
}

// One item and its comma. Every item of a line is written by code of its
// own, with its place and width fixed when the program is built: no
// decision per item but the ones its value makes.
template <LineItem item>
char* writeItem(char* out, const std::uint8_t* const (&records)[2]) {
  const std::uint8_t* bytes = records[item.record] + item.offset;
  if constexpr (item.write == Write::Text) {
    out[0] = '"';
    std::memcpy(out + 1, bytes, item.width);
    out[item.width + 1] = '"';
    out[item.width + 2] = ',';
    return out + item.width + 3;
  } else {
    return writeNumberItem(out, bytes, item.write, item.width);
  }
}

}  // namespace tx::export_::line_items

/*
 * Decodes the character at the front of a byte string: the lead byte gives the length, the bytes
 * after it are checked, and the assembled code point is tested last.
 */
#include "host/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tx::host {

namespace {

bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Length of the character a lead byte starts; 0 for a byte that cannot
// start one (continuation bytes, leads of overlong two-byte forms, leads
// beyond U+10FFFF).
std::size_t lengthFromLead(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

Utf8Char decodeUtf8(std::string_view bytes) {
  using Status = Utf8Char::Status;
  if (bytes.empty()) return {Status::Incomplete, 0};
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  const std::size_t length = lengthFromLead(lead);
  if (length == 0) return {Status::Malformed, 1};
  if (length == 1) return {Status::Complete, 1, lead};
  const std::size_t available = std::min(length, bytes.size());
  // Checked before the length, so a wrong byte counts even in a short input: E2 41 is Malformed
  // with length 1, while E2 82 is Incomplete with length 2.
  for (std::size_t i = 1; i < available; ++i)
    if (!isContinuation(static_cast<std::uint8_t>(bytes[i]))) return {Status::Malformed, i};
  if (available < length) return {Status::Incomplete, available};

  // The mask keeps the lead's payload bits, 0x0F for three bytes. E2 82 AC gives 0x2, then 0x82,
  // then 0x20AC.
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<std::uint8_t>(bytes[i]) & 0x3F);
  // Smallest code point by length. E0 80 80 yields 0, below 0x800, and is refused as overlong.
  constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
  const bool wellFormed = cp >= kSmallest[length] && (cp < 0xD800 || cp > 0xDFFF) && cp <= 0x10FFFF;
  if (!wellFormed) return {Status::Malformed, length};
  return {Status::Complete, length, cp};
}

}  // namespace tx::host

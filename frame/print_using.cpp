// The print-mask engine behind formatUsing (declared in number_forms.h).
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "frame/exact_decimal.h"
#include "frame/number_forms.h"

namespace tx {

namespace {

// A numeric field of a mask: an optional "$$", digit positions "#" with
// "," between them, and an optional "." followed by the decimal places.
struct Field {
  std::size_t width;  // every character of the field counts, "$$" as two
  int decimals;
  bool dollar;
  bool grouped;  // a "," asks for a comma between each group of three digits
};

// The field that starts at mask[pos], if one does; advances pos past it.
// A "," or "." belongs to a field only where a "#" follows it, so that
// punctuation in the literal text stays literal.
std::optional<Field> readField(std::string_view mask, std::size_t& pos) {
  const auto hashAt = [mask](std::size_t i) { return i < mask.size() && mask[i] == '#'; };
  std::size_t i = pos;
  Field field{0, 0, mask.substr(i, 2) == "$$", false};
  if (field.dollar) i += 2;
  while (hashAt(i) || (i > pos && i < mask.size() && mask[i] == ',' && hashAt(i + 1))) {
    field.grouped = field.grouped || mask[i] == ',';
    ++i;
  }
  if (i < mask.size() && mask[i] == '.' && hashAt(i + 1)) {
    for (++i; hashAt(i); ++i) ++field.decimals;
  }
  if (i == pos) return std::nullopt;
  field.width = i - pos;
  pos = i;
  return field;
}

// The digits of |value| * 10^decimals rounded to an integer from the exact
// value, halves away from zero; at least one of them before the point
// ("0.50", "$0.00").
std::string scaledDigits(const ExactValue& value, int decimals) {
  std::string digits;
  detail::appendScaledRounded(digits, value.magnitude, decimals);
  const auto minimum = static_cast<std::size_t>(decimals) + 1;
  if (digits.size() < minimum) digits.insert(0, minimum - digits.size(), '0');
  return digits;
}

// The general path, for any value and field: the value right-aligned in
// the field. The sign follows the value, not its rounded form, so a small
// negative amount shows as "-0.00". Too wide: "%" and the whole text.
void appendFieldExact(std::string& out, const Field& field, const ExactValue& value) {
  const std::string digits = scaledDigits(value, field.decimals);
  const std::size_t wholeDigits = digits.size() - static_cast<std::size_t>(field.decimals);
  const std::size_t commas = field.grouped ? (wholeDigits - 1) / 3 : 0;
  const std::size_t length = (value.negative ? 1 : 0) + (field.dollar ? 1 : 0) + wholeDigits + commas +
                             (field.decimals != 0 ? 1 + static_cast<std::size_t>(field.decimals) : 0);
  if (length > field.width) out += '%';
  else out.append(field.width - length, ' ');
  if (value.negative) out += '-';
  if (field.dollar) out += '$';
  for (std::size_t i = 0; i < wholeDigits; ++i) {
    if (field.grouped && i != 0 && (wholeDigits - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  if (field.decimals != 0) {
    out += '.';
    out.append(digits, wholeDigits);
  }
}

// The room of the fast path: a field of up to 64 columns, or 20 digits with
// their commas, 19 decimals, signs and "%".
constexpr std::size_t kFastRoom = 72;

// ",000" to ",999": a comma and a group of three digits, four characters each.
constexpr std::array<char, 4000> kCommaGroups = [] {
  std::array<char, 4000> groups{};
  for (std::size_t n = 0; n < 1000; ++n) {
    groups[4 * n] = ',';
    groups[4 * n + 1] = static_cast<char>('0' + n / 100);
    groups[4 * n + 2] = static_cast<char>('0' + n / 10 % 10);
    groups[4 * n + 3] = static_cast<char>('0' + n % 10);
  }
  return groups;
}();

// The lowest `count` digits of n written backwards from `end`, two at a
// time, leading zeros included; n loses them. Returns where they begin.
char* takeDigits(char* end, std::uint64_t& n, int count) {
  for (; count >= 2; count -= 2, n /= 100) {
    end -= 2;
    std::memcpy(end, &detail::kDigitPairs[2 * (n % 100)], 2);
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return end;
}

// Every digit of n (at least one) written backwards from `end`.
char* allDigits(char* end, std::uint64_t n) {
  for (; n >= 100; n /= 100) {
    end -= 2;
    std::memcpy(end, &detail::kDigitPairs[2 * (n % 100)], 2);
  }
  if (n < 10) {
    *--end = static_cast<char>('0' + n);
    return end;
  }
  end -= 2;
  std::memcpy(end, &detail::kDigitPairs[2 * n], 2);
  return end;
}

// The fast path, for the amounts a report prints: the same text, written
// from the rounded value backwards into a local buffer, when the field fits
// it and the value rounds to an integer below 2^64. False otherwise.
bool appendFieldFast(std::string& out, const Field& field, const ExactValue& value) {
  if (field.width > 64) return false;
  const std::optional<std::uint64_t> rounded = detail::roundedScaled(value.magnitude, field.decimals);
  if (!rounded) return false;
  std::uint64_t n = *rounded;
  char buffer[kFastRoom];
  std::memset(buffer, ' ', sizeof buffer);  // the blanks the field begins with
  char* const end = buffer + sizeof buffer;
  char* at = end;
  if (field.decimals == 2) {  // the cents of the amount mask, without a loop
    at -= 3;
    at[0] = '.';
    std::memcpy(at + 1, &detail::kDigitPairs[2 * (n % 100)], 2);
    n /= 100;
  } else if (field.decimals != 0) {
    at = takeDigits(at, n, field.decimals);
    *--at = '.';
  }
  if (field.grouped) {
    for (; n >= 1000; n /= 1000) {
      at -= 4;
      std::memcpy(at, &kCommaGroups[4 * (n % 1000)], 4);
    }
  }
  at = allDigits(at, n);
  if (field.dollar) *--at = '$';
  if (value.negative) *--at = '-';
  const auto length = static_cast<std::size_t>(end - at);
  if (length > field.width) *--at = '%';
  else at = end - field.width;
  out.append(at, end);
  return true;
}

void appendField(std::string& out, const Field& field, const ExactValue& value) {
  if (!appendFieldFast(out, field, value)) appendFieldExact(out, field, value);
}

// A mask as read: each field with the literal text before it, and the
// literal text after the last field.
struct MaskPiece {
  std::size_t literalStart = 0;
  std::size_t literalLength = 0;
  std::optional<Field> field;  // none for the text after the last field
};

struct ReadMask {
  std::string text;
  std::vector<MaskPiece> pieces;
  bool hasField = false;
};

// Out of line: the cache below is checked for every value, a mask is read
// anew only when another one comes.
[[gnu::noinline]] void readMask(std::string_view mask, ReadMask& read) {
  read.text.assign(mask);
  read.pieces.clear();
  read.hasField = false;
  MaskPiece piece;
  for (std::size_t pos = 0; pos < mask.size();) {
    if (const std::optional<Field> field = readField(mask, pos)) {
      piece.field = field;
      read.pieces.push_back(piece);
      read.hasField = true;
      piece = MaskPiece{pos, 0, std::nullopt};
    } else {
      ++pos;
      piece.literalLength = pos - piece.literalStart;
    }
  }
  if (piece.literalLength != 0) read.pieces.push_back(piece);
}

// Whether two texts are the same, compared eight characters at a time (a
// mask is a few words long: no call for it).
bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) return false;
  }
  for (; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The masks in use are few and each is applied to many values (a printout
// puts every amount through the same one): the last mask read is kept, so
// that it is read again only when another one comes.
inline const ReadMask& maskRead(std::string_view mask) {
  thread_local ReadMask last;
  if (!sameText(mask, last.text)) readMask(mask, last);
  return last;
}

// As PRINT USING does: the mask is used again from its start while values
// remain, and the output stops at the first field left without a value.
// Each value is taken as an ExactValue (a long double is split into one).
template <void (*AppendField)(std::string&, const Field&, const ExactValue&), typename Value>
void appendUsingWith(std::string& out, std::string_view maskText, std::span<const Value> values) {
  const ReadMask& mask = maskRead(maskText);
  std::size_t next = 0;
  for (;;) {
    for (const MaskPiece& piece : mask.pieces) {
      if (piece.literalLength != 0) out.append(mask.text, piece.literalStart, piece.literalLength);
      if (!piece.field) continue;
      if (next == values.size()) return;
      AppendField(out, *piece.field, values[next++]);
    }
    if (!mask.hasField || next == values.size()) return;
  }
}

}  // namespace

void appendUsing(std::string& out, std::string_view mask, std::span<const long double> values) {
  appendUsingWith<appendField>(out, mask, values);
}

void appendUsing(std::string& out, std::string_view mask, std::span<const ExactValue> values) {
  appendUsingWith<appendField>(out, mask, values);
}

std::string formatUsing(std::string_view mask, std::span<const long double> values) {
  std::string out;
  appendUsing(out, mask, values);
  return out;
}

std::string formatUsing(std::string_view mask, long double value) { return formatUsing(mask, std::span(&value, 1)); }

namespace detail {

std::string formatUsingExact(std::string_view mask, std::span<const long double> values) {
  std::string out;
  appendUsingWith<appendFieldExact>(out, mask, values);
  return out;
}

}  // namespace detail

}  // namespace tx

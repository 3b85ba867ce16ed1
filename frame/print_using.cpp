// The print-mask engine behind formatUsing (declared in number_forms.h).
#include <cstddef>
#include <optional>
#include <string>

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
std::string scaledDigits(long double value, int decimals) {
  std::string digits;
  detail::appendScaledRounded(digits, detail::splitBinary(value), decimals);
  const auto minimum = static_cast<std::size_t>(decimals) + 1;
  if (digits.size() < minimum) digits.insert(0, minimum - digits.size(), '0');
  return digits;
}

// The value right-aligned in the field. The sign follows the value, not its
// rounded form, so a small negative amount shows as "-0.00". Too wide: "%"
// and the whole text.
void appendField(std::string& out, const Field& field, long double value) {
  const std::string digits = scaledDigits(value, field.decimals);
  const std::size_t wholeDigits = digits.size() - static_cast<std::size_t>(field.decimals);
  const std::size_t commas = field.grouped ? (wholeDigits - 1) / 3 : 0;
  const std::size_t length = (value < 0 ? 1 : 0) + (field.dollar ? 1 : 0) + wholeDigits + commas +
                             (field.decimals != 0 ? 1 + static_cast<std::size_t>(field.decimals) : 0);
  if (length > field.width) out += '%';
  else out.append(field.width - length, ' ');
  if (value < 0) out += '-';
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

}  // namespace

// As PRINT USING does: the mask is used again from its start while values
// remain, and the output stops at the first field left without a value.
std::string formatUsing(std::string_view mask, std::span<const long double> values) {
  std::string out;
  std::size_t next = 0;
  bool hasField = false;
  do {
    for (std::size_t pos = 0; pos < mask.size();) {
      const std::optional<Field> field = readField(mask, pos);
      if (!field) {
        out += mask[pos++];
        continue;
      }
      if (next == values.size()) return out;
      hasField = true;
      appendField(out, *field, values[next++]);
    }
  } while (hasField && next < values.size());
  return out;
}

std::string formatUsing(std::string_view mask, long double value) { return formatUsing(mask, std::span(&value, 1)); }

}  // namespace tx

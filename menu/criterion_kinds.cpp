/*
 * Holds the table of criterion kinds and turns a pair of typed bounds into a Criterion for the
 * sequence file. makeCriterion sends each bound through writtenBound, which checks it against the
 * kind's form and pads it to the kind's width, and then has inOrder compare the two written texts.
 * The first problem found is returned as a BoundsProblem that says which bound to correct. The
 * table is constant and nothing else is kept between calls, so the pointers and spans handed out
 * stay valid for the whole run.
 */
#include "menu/criterion_kinds.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "frame/asset_selection.h"
#include "frame/function_library.h"

namespace tx::menu {

namespace {

// clang-format off
constexpr CriterionKind kKinds[] = {
    {1,  "Classification", "classification", BoundForm::Text,        1,  "the classification code, 1 character"},
    {2,  "Asset number",   "asset",          BoundForm::AssetNumber, 5,  "the asset number, up to 5 digits"},
    {3,  "Acquired",       "acquired",       BoundForm::Date,        6,  "the acquisition date, MMDDYY (010186 to 123186)"},
    {4,  "Book 1 period",  "period",         BoundForm::Period,      4,  "the book 1 period, MMYY (0186 to 1286)"},
    {5,  "Location",       "location",       BoundForm::Text,        6,  "the location, 6 characters"},
    {6,  "User field 2",   "user2",          BoundForm::Text,        10, "the first 10 characters of user field 2"},
    {7,  "Text field 1",   "text1",          BoundForm::Text,        12, "text field 1, 12 characters"},
    {8,  "Text field 2",   "text2",          BoundForm::Text,        10, "the first 10 characters of text field 2"},
    {9,  "Text field 4",   "text4",          BoundForm::Text,        10, "text field 4, 10 characters"},
    {10, "User field 1",   "user1",          BoundForm::Text,        10, "user field 1, 10 characters"},
};
// clang-format on

bool isOpen(std::string_view bound) {
  // The test for empty is needed because all_of is true of an empty range, and an empty bound must
  // be refused, not taken as open.
  return !bound.empty() && std::all_of(bound.begin(), bound.end(), [](char c) { return c == '*'; });
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The caller has checked that both positions exist and hold digits. For "070486" at 2 it gives 0 *
// 10 + 4 = 4, the day.
int twoDigits(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

// The bound as the file takes it, or what is wrong with it.
std::variant<std::string, std::string> writtenBound(const CriterionKind& kind, std::string_view typed,
                                                    std::string_view which, bool upper) {
  using Result = std::variant<std::string, std::string>;
  // Both alternatives of the result are strings, so the index alone tells them apart: 0 is the
  // text to write, 1 the message.
  const auto wrong = [&](const std::string& what) {
    return Result(std::in_place_index<1>, std::string(which) + ": " + what);
  };
  const auto ok = [](std::string text) { return Result(std::in_place_index<0>, std::move(text)); };
  if (typed.empty()) return wrong("type a bound, or * for no limit");
  if (isOpen(typed)) {
    // An open upper date or period becomes a real value here, so inOrder later compares it like a
    // typed one. Other open bounds are filled with stars to the width, such as "*****" for an
    // asset number.
    if (upper && kind.form == BoundForm::Date) return ok("123199");
    if (upper && kind.form == BoundForm::Period) return ok("1299");
    return ok(std::string(kind.width, '*'));
  }
  switch (kind.form) {
    case BoundForm::Text:
      if (typed.size() > kind.width)
        return wrong("at most " + std::to_string(kind.width) + (kind.width == 1 ? " character" : " characters"));
      if (typed.find_first_of("\"\x1A") != std::string_view::npos)
        return wrong("a \" or code 26 cannot stand in the file");
      // The size was checked above, so the subtraction cannot wrap. For a location, "AB" gets four
      // blanks to make six characters.
      return ok(std::string(typed) + std::string(kind.width - typed.size(), ' '));
    case BoundForm::AssetNumber:
      if (!allDigits(typed) || typed.size() > kind.width) return wrong("an asset number is up to 5 digits");
      // Zeros go in front: "42" becomes "00042".
      return ok(std::string(kind.width - typed.size(), '0') + std::string(typed));
    case BoundForm::Date:
      // The digits and the length are tested first, since twoDigits reads fixed positions. The day
      // is held to 1 to 31 whatever the month, so 023186 is accepted.
      if (!allDigits(typed) || typed.size() != 6 || twoDigits(typed, 0) < 1 || twoDigits(typed, 0) > 12 ||
          twoDigits(typed, 2) < 1 || twoDigits(typed, 2) > 31)
        return wrong("a date is MMDDYY, such as 070486");
      return ok(std::string(typed));
    case BoundForm::Period:
      if (!allDigits(typed) || typed.size() != 4 || twoDigits(typed, 0) < 1 || twoDigits(typed, 0) > 12)
        return wrong("a period is MMYY, such as 0786");
      return ok(std::string(typed));
  }
  return wrong("not understood");
}

// The bounds as the reports compare them, lower first: false when no
// value can lie between them.
bool inOrder(const CriterionKind& kind, const std::string& lower, const std::string& upper) {
  // Nothing can be out of order against an open bound, and stars have no value to compare.
  if (isOpen(lower) || isOpen(upper)) return true;
  switch (kind.form) {
    case BoundForm::Text: return compareText(lower, upper) <= 0;
    case BoundForm::AssetNumber: return textValue(lower) <= textValue(upper);
    case BoundForm::Date:
      // Dates as typed do not sort as numbers: 123185 is greater than 010186 but a day earlier,
      // hence the sortable form. Six digits fit a float exactly.
      return sortableDate(static_cast<float>(textValue(lower))) <= sortableDate(static_cast<float>(textValue(upper)));
    case BoundForm::Period:
      return sortablePeriod(nearestInteger(textValue(lower))) <= sortablePeriod(nearestInteger(textValue(upper)));
  }
  return true;
}

}  // namespace

std::span<const CriterionKind> criterionKinds() { return kKinds; }

const CriterionKind* findCriterionKind(std::string_view nameOrNumber) {
  int number = 0;
  const char* end = nameOrNumber.data() + nameOrNumber.size();
  // A number counts only when from_chars uses up the whole text, so "03" finds kind 3 and "3x" is
  // tried as an option name only. A number too large for an int leaves 0, which no kind has.
  const bool numeric = !nameOrNumber.empty() && std::from_chars(nameOrNumber.data(), end, number).ptr == end;
  for (const CriterionKind& kind : kKinds)
    if ((numeric && kind.number == number) || kind.option == nameOrNumber) return &kind;
  return nullptr;
}

std::variant<Criterion, BoundsProblem> makeCriterion(const CriterionKind& kind, std::string_view lower,
                                                     std::string_view upper) {
  // The lower bound is checked first, so when both are wrong the message is about From.
  const auto low = writtenBound(kind, lower, "From", false);
  if (low.index() == 1) return BoundsProblem{std::get<1>(low), false};
  const auto high = writtenBound(kind, upper, "To", true);
  if (high.index() == 1) return BoundsProblem{std::get<1>(high), true};
  const std::string& from = std::get<0>(low);
  const std::string& to = std::get<0>(high);
  if (!inOrder(kind, from, to)) return BoundsProblem{"From is after To: nothing would be selected", true};
  // Room for two digits and the closing zero, enough for kinds 1 to 10: kind 3 is written "03".
  char number[3];
  std::snprintf(number, sizeof number, "%02d", kind.number);
  return Criterion{number, from, to};
}

}  // namespace tx::menu

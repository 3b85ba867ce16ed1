/*
 * Converts between the text of a sequence file and a SequenceFile, in both directions, from one
 * table per form. Each table lists the header items in file order with the member each one fills.
 * Both parseSequenceFile and writeSequenceFile walk it, so the two directions cannot disagree on
 * the order. The criteria count closes the header, and three strings per criterion follow. The
 * writer rejects text that SequentialInput would not give back unchanged.
 */
#include "frame/sequence_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "frame/sequential_input.h"

namespace tx {

namespace {

using F = SequenceFile;

// One item of a header: where it lives in SequenceFile, or nothing for the
// single that is read and not used (written as 0).
struct HeaderItem {
  std::string_view name;
  // The alternative held here selects how the item is read and written. The monostate keeps a
  // place in the header without a member.
  std::variant<std::monostate, int F::*, std::string F::*, long double F::*> member;
};

// clang-format off
const HeaderItem kForm4562Header[] = {
    {"report code",          &F::reportCode},
    {"tax year",             &F::taxYear},
    {"business or activity", &F::business},
    {"identifying number",   &F::identifyingNumber},
    {"unused number",        std::monostate{}},
    {"line 7 amount",        &F::line7Amount},
    {"line 8 amount",        &F::line8Amount},
};
const HeaderItem kExportHeader[] = {
    {"report code",  &F::reportCode},
    {"export drive", &F::exportDrive},
};
// clang-format on

std::span<const HeaderItem> headerOf(SequenceForm form) {
  if (form == SequenceForm::Form4562) return kForm4562Header;
  return kExportHeader;
}

constexpr char kQuote = '"';
constexpr char kCtrlZ = 26;
constexpr std::size_t kMaxStringLength = 255;
constexpr std::string_view kLineEnd = "\r\n";

bool allStars(const std::string& bound) {
  // The empty test is needed because all_of is true for an empty range, and an empty bound is not
  // an open one.
  return !bound.empty() && std::all_of(bound.begin(), bound.end(), [](char c) { return c == '*'; });
}

// A string item in quotes, so that commas, blanks and line ends stay in it.
std::string quoted(std::string_view name, const std::string& text) {
  // The reader ends a quoted item at the next quote and knows no escape, so text after an inner
  // quote would become further items.
  if (text.find(kQuote) != std::string::npos)
    throw std::invalid_argument("the " + std::string(name) +
                                " holds a double quote, which the sequence file cannot hold");
  // SequentialInput cuts the content at the first Ctrl-Z, even inside quotes.
  if (text.find(kCtrlZ) != std::string::npos)
    throw std::invalid_argument("the " + std::string(name) + " holds a Ctrl-Z, which would end the sequence file");
  // readString keeps 255 bytes, so a longer string would come back cut.
  if (text.size() > kMaxStringLength)
    throw std::invalid_argument("the " + std::string(name) + " is longer than " + std::to_string(kMaxStringLength) +
                                " characters");
  return kQuote + text + kQuote;
}

std::string integerItem(std::string_view name, long value) {
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    throw std::invalid_argument("the " + std::string(name) + " " + std::to_string(value) + " is not a 16-bit number");
  return std::to_string(value);
}

// A number read into a single: the shortest text that reads back as the
// same single.
std::string singleItem(long double value) {
  char text[32];
  // Narrowing to float first keeps the text short: 0.1 gives "0.1", not the many digits of the
  // long double. to_chars writes no terminating zero, so the length comes from result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, static_cast<float>(value));
  return std::string(text, result.ptr);
}

}  // namespace

void replaceOpenBounds(Criterion& criterion) {
  if (allStars(criterion.lower)) criterion.lower.assign(criterion.lower.size(), '\0');
  // The length comes from the lower bound, not from the stars: lower "0100" with upper "**" gives
  // four code-255 bytes.
  if (allStars(criterion.upper)) criterion.upper.assign(criterion.lower.size(), '\xFF');
}

SequenceFile parseSequenceFile(std::string content, SequenceForm form) {
  SequentialInput in(std::move(content));
  SequenceFile file;
  for (const HeaderItem& item : headerOf(form)) {
    // `member` is taken by value so that decltype gives the plain pointer type the tests compare
    // with. A type without its own branch falls to the last one, which consumes a number and drops
    // it, keeping the later items in step.
    std::visit(
        [&](auto member) {
          using Member = decltype(member);
          if constexpr (std::is_same_v<Member, int F::*>) file.*member = in.readInteger();
          else if constexpr (std::is_same_v<Member, std::string F::*>) file.*member = in.readString();
          else if constexpr (std::is_same_v<Member, long double F::*>) file.*member = in.readNumber(Precision::Single);
          else in.readNumber(Precision::Single);
        },
        item.member);
  }
  const int count = in.readInteger();
  for (int i = 0; i < count; ++i) {
    Criterion criterion;
    criterion.kind = in.readString();
    criterion.lower = in.readString();
    criterion.upper = in.readString();
    replaceOpenBounds(criterion);
    file.criteria.push_back(std::move(criterion));
  }
  return file;
}

std::string writeSequenceFile(const SequenceFile& file, SequenceForm form) {
  std::string out;
  for (const HeaderItem& item : headerOf(form)) {
    std::visit(
        [&](auto member) {
          using Member = decltype(member);
          if constexpr (std::is_same_v<Member, int F::*>) out += integerItem(item.name, file.*member);
          else if constexpr (std::is_same_v<Member, std::string F::*>) out += quoted(item.name, file.*member);
          else if constexpr (std::is_same_v<Member, long double F::*>) out += singleItem(file.*member);
          else out += "0";
        },
        item.member);
    out += ',';
  }
  // The count goes through the 16-bit check too, so more than 32767 criteria throw. With code 5,
  // drive "C" and two criteria the export header is 5,"C",2.
  out += integerItem("count of criteria", static_cast<long>(file.criteria.size()));
  out += kLineEnd;
  for (std::size_t i = 0; i < file.criteria.size(); ++i) {
    const Criterion& criterion = file.criteria[i];
    // Numbered from 1 for the error messages, as in "criterion 1 lower bound".
    const std::string which = "criterion " + std::to_string(i + 1) + " ";
    out += quoted(which + "kind", criterion.kind) + ',' + quoted(which + "lower bound", criterion.lower) + ',' +
           quoted(which + "upper bound", criterion.upper);
    out += kLineEnd;
  }
  return out;
}

}  // namespace tx

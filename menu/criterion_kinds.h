#pragma once
// The ten kinds of selection criterion, by name, with what each compares,
// and the bounds of a criterion checked and written as the sequence file
// takes them.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "frame/sequence_file.h"

namespace tx::menu {

// How the bounds of a kind are typed and compared.
enum class BoundForm {
  Text,         // text, blank-padded to the width of what it is compared with
  AssetNumber,  // up to five digits
  Date,         // MMDDYY
  Period,       // MMYY
};

struct CriterionKind {
  int number;               // 1-10, written as "01"-"10"
  std::string_view name;    // as the screen shows it
  std::string_view option;  // as a batch run names it
  BoundForm form;
  std::size_t width;          // characters a bound has
  std::string_view compares;  // one line on what the kind compares
};

std::span<const CriterionKind> criterionKinds();
// A kind by its option name or its number (1-10, "01"-"10"); nullptr when none.
const CriterionKind* findCriterionKind(std::string_view nameOrNumber);

// A bound made of "*" (or nothing but "*") is open.
inline constexpr std::string_view kOpenBound = "*";

// The criterion for bounds as typed: text padded with blanks to the kind's
// width, asset numbers with zeros to five digits, "*" open. An open upper
// bound of a date or a period is written as the last date or period
// (123199, 1299): the reports take an open upper date as no date at all,
// which would select nothing. Returns what is wrong instead when a bound is
// not of the kind's form or the bounds are reversed.
struct BoundsProblem {
  std::string message;
  bool upper;  // the upper bound is to blame (reversed bounds included)
};
std::variant<Criterion, BoundsProblem> makeCriterion(const CriterionKind& kind, std::string_view lower,
                                                     std::string_view upper);

}  // namespace tx::menu

/*
 * Turns an asset's stored fields into what the report sorts, tests and prints. A date is converted
 * once, in the constructor, into a number for comparisons and six digits for text; sort keys and
 * printed dates are both cut from those digits.
 */
#include "activity/asset_activity.h"

#include <cmath>

#include "activity/padded_number.h"
#include "frame/function_library.h"

namespace tx::activity {

namespace field = records::master1;

// A stored 63086 becomes 860630, so month() gives 8606.
ActivityDate::ActivityDate(float stored) {
  // Six digits at most: a larger stored value is no date either.
  if (stored >= 1 && stored < 1e6f) sortable_ = static_cast<long>(std::floor(sortableDate(stored)));
  // The padding keeps every part in its place: 51231 becomes 051231. No date gives 000000.
  const PaddedNumber digits(sortable_, 6, '0');
  digits.text().copy(digits_, 6);
}

std::string ActivityDate::sortText() const { return std::string(" ") + digits_; }

std::string ActivityDate::printed() const {
  const std::string_view d(digits_, 6);
  return std::string(d.substr(2, 2)) + "/" + std::string(d.substr(4, 2)) + "/" + std::string(d.substr(0, 2));
}

std::string_view groupField(records::AssetView asset, SelectionMethod method) {
  switch (method) {
    case SelectionMethod::Classification: return asset.text(field::classification);
    case SelectionMethod::Location: return asset.text(field::location);
    case SelectionMethod::UserField1: return asset.text(field::userField1);
    case SelectionMethod::UserField2: break;
  }
  // Reached for UserField2 and for a value outside the enumeration, so the function always returns
  // a field.
  return asset.text(field::userField2);
}

long double bookCost(records::AssetView asset, int bookNumber) { return asset.number(records::book(bookNumber).cost); }

// The whole field is compared: a lower-case i or a further character counts as active.
bool isInactive(records::AssetView asset) { return asset.text(field::statusCode) == "I"; }

}  // namespace tx::activity

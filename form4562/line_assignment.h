#pragma once
// The line assignment: each asset the pass selects is put on its lines of
// Form 4562 and Form 4562-A, in a fixed order of tests (MACRS, ACRS listed,
// real and other property, low-income housing, amortization, prior ACRS;
// then the slot totals and Section 179), and its amounts are added to the
// running totals. Before each asset, and after each asset put on the
// Section 179 list, the free space of the line list store is checked: when it
// runs short the pass stops and the report printed is the partial one.
#include <cstddef>

#include "form4562/asset_values.h"
#include "form4562/form_lines.h"

namespace tx::form4562 {

// Free store space needed before an asset is assigned, and after an asset
// was put on the Section 179 list.
inline constexpr std::size_t kSpaceBeforeAsset = 7000;
inline constexpr std::size_t kSpaceAfterSection179 = 33000;

enum class Assigned {
  Done,         // go on with the next asset
  NotCounted,   // the store ran short before this asset: it is not counted; stop
  LastCounted,  // the store ran short after this asset was counted in full; stop
};

Assigned assignAsset(FormLines& lines, const TaxYearWindow& window, const AssetValues& asset);

}  // namespace tx::form4562

#pragma once
// The attachment schedules one by one; printSchedules() decides which are
// printed and in what order.
#include <string_view>

#include "form4562/form_layout.h"
#include "form4562/form_lines.h"

namespace tx::form4562 {

// Form 4562 Part III, Section A: the listed property.
void printListedPropertySchedule(FormLayout& out, const LineList& listed);
// Section 179 election: one row per asset of `list` under `title`.
void printSection179Schedule(FormLayout& out, const LineList& list, std::string_view title);
// Recovery property: every slot from `firstSlot` to `lastSlot` with more than
// one asset, as a group of rows under one header.
void printRecoverySchedule(FormLayout& out, const FormLines& lines, std::string_view title, int firstSlot,
                           int lastSlot);
// Form 4562 Part II: amortization.
void printAmortizationSchedule(FormLayout& out, const LineList& amortization);

}  // namespace tx::form4562

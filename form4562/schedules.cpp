/*
 * Runs the attachment schedules in a fixed order, each only when its flag in the form data is set.
 * The schedules share the output but no counts or totals: each printer starts its own page numbers
 * and sums.
 */
#include "form4562/schedules.h"

#include "form4562/schedule_printers.h"

namespace tx::form4562 {

// Only the lists the forms show as "See Attached" get a schedule.
void printSchedules(FormLayout& out, const FormData& data) {
  const LineLists& lists = data.lines.lists;
  const Attachments& attached = data.attached;
  if (attached.listed) printListedPropertySchedule(out, lists.listed);
  if (attached.section179)
    printSection179Schedule(out, lists.section179,
                            "FORM 4562 ATTACHMENT: Section A. - Election to Expense Recovery Property (Section 179)");
  if (attached.section179A)
    printSection179Schedule(out, lists.section179A,
                            "FORM 4562-A ATTACHMENT: Section A. - Election to Expense Recovery Property (Section 179)");
  // Both recovery schedules receive all the form lines; the slot range alone separates them.
  // Within the range the printer passes over a slot whose single asset stands on the form itself.
  if (attached.acrsRecovery)
    printRecoverySchedule(out, data.lines, "FORM 4562 ATTACHMENT: Section B - Depreciation of Recovery Property",
                          slot::kLowIncomeHousing, slot::kLastAcrs);
  if (attached.macrsRecovery)
    printRecoverySchedule(out, data.lines, "FORM 4562-A ATTACHMENT: Part II - Depreciation of Recovery Property",
                          slot::kFirstMacrs, slot::kLastMacrs);
  if (attached.amortization) printAmortizationSchedule(out, lists.amortization);
}

}  // namespace tx::form4562

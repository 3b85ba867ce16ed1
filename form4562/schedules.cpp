#include "form4562/schedules.h"

#include "form4562/schedule_printers.h"

namespace tx::form4562 {

namespace {

// The form shows up to two amortization assets itself.
constexpr long kAmortizationOnForm = 2;

}  // namespace

// A list whose assets the form printed itself has had its count set to 0 by
// then, so only the lines that say "See Attached" get a schedule.
void printSchedules(FormPrint& print) {
  LineLists& lists = print.lines.lists;
  if (!lists.listed.empty()) printListedPropertySchedule(print);
  if (!lists.section179.empty())
    printSection179Schedule(print, lists.section179,
                            "FORM 4562 ATTACHMENT: Section A. - Election to Expense Recovery Property (Section 179)");
  if (!lists.section179A.empty()) {
    printSection179Schedule(print, lists.section179A,
                            "FORM 4562-A ATTACHMENT: Section A. - Election to Expense Recovery Property (Section 179)");
    lists.section179A.resetCount();
  }
  printRecoverySchedule(print, "FORM 4562 ATTACHMENT: Section B - Depreciation of Recovery Property",
                        slot::kLowIncomeHousing, slot::kLastAcrs);
  printRecoverySchedule(print, "FORM 4562-A ATTACHMENT: Part II - Depreciation of Recovery Property", slot::kFirstMacrs,
                        slot::kLastMacrs);
  if (lists.amortization.count() > kAmortizationOnForm) printAmortizationSchedule(print);
}

}  // namespace tx::form4562

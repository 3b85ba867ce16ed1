#include "form4562/form_totals.h"

#include <algorithm>

namespace tx::form4562 {

namespace {

ExactSum slotDeductions(const FormLines& lines, int first, int last) {
  ExactSum sum;
  for (int n = first; n <= last; ++n) sum += lines.slotTotals(n).deduction;
  return sum;
}

// The sum of two singles in single precision, held to a whole-dollar limit.
float limited(float a, float b, float limit) {
  float sum = a;
  addSingle(sum, b);
  return std::min(sum, limit);
}

}  // namespace

void ListedTotals::add(const KeptAsset& asset) {
  deduction += asset.currentDepreciation.exact();
  // The expense of an earlier year stays out, though that asset's depreciation counts.
  if (asset.placedInServiceThisYear) section179 += ExactValue::ofSingle(asset.section179Expense);
}

FormTotals formTotals(const FormLines& lines, const ListedTotals& listed, float line7Amount, float line8Amount) {
  const RunningTotals& running = lines.totals;
  FormTotals t;
  const ExactSum acrs = slotDeductions(lines, slot::kFirstAcrs, slot::kLastAcrs);
  const ExactSum macrs = slotDeductions(lines, slot::kFirstMacrs, slot::kLastMacrs);
  t.acrsDepreciation = acrs.value();
  t.macrsDepreciation = macrs.value();
  // Listed assets never reach the slot-side Section 179 totals, so the two parts do not overlap:
  // 4,000 and 3,000 give 7,000, held to 5,000.
  t.section179Total = limited(running.section179ExpenseAcrs, running.acrsListedSection179, kSection179Limit);
  t.line3A = limited(running.section179ExpenseMacrs, running.macrsListedSection179, kSection179LimitA);
  t.line5A = limited(t.section179Total, t.line3A, kSection179LimitA);
  t.line6A = t.line5A;
  addSingle(t.line6A, -t.section179Total);

  ExactSum line9 = macrs;
  line9 += t.line6A;
  t.line9 = line9.value();
  t.line7 = line7Amount;
  ExactSum line8 = running.otherDepreciation;
  line8 += line8Amount;
  t.line8 = line8.value();
  t.listedDeduction = listed.deduction.value();
  t.listedSection179 = listed.section179.value();

  ExactSum line10 = line8;
  line10 += t.line7;
  line10 += t.section179Total;
  line10 += acrs;
  line10 += listed.deduction;
  line10 += running.priorAcrsDeduction;
  line10 += line9;
  t.line10 = line10.value();

  ExactSum amortization = lines.slotTotals(slot::kAmortizationThisYear).deduction;
  amortization += lines.slotTotals(slot::kAmortizationBefore).deduction;
  t.amortizationTotal = amortization.value();
  return t;
}

}  // namespace tx::form4562

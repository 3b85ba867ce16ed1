/*
 * Gathers what the pages print into one FormData before printing starts: the listed-property
 * totals are summed first because the form totals need them, and the attachment flags are set from
 * the list counts.
 */
#include "form4562/form_data.h"

namespace tx::form4562 {

namespace {

bool anySlotOnAttachment(const FormLines& lines, int firstSlot, int lastSlot) {
  for (int slot = firstSlot; slot <= lastSlot; ++slot)
    if (slotOnAttachment(lines, slot)) return true;
  return false;
}

Attachments attachments(const FormLines& lines) {
  const LineLists& lists = lines.lists;
  Attachments attached;
  attached.listed = lists.listed.count() > kListedOnPage2;
  attached.section179 = lists.section179.count() > kSection179OnPage1;
  attached.section179A = lists.section179A.count() > kSection179OnForm4562A;
  // Starts at slot 5 because slots 1 to 4 keep no list; slot() throws for them.
  attached.acrsRecovery = anySlotOnAttachment(lines, slot::kLowIncomeHousing, slot::kLastAcrs);
  attached.macrsRecovery = anySlotOnAttachment(lines, slot::kFirstMacrs, slot::kLastMacrs);
  attached.amortization = lists.amortization.count() > kAmortizationOnPage1;
  return attached;
}

ListedTotals listedTotals(const LineList& listed) {
  ListedTotals totals;
  for (const KeptAsset& asset : listed) totals.add(asset);
  return totals;
}

}  // namespace

FormData formData(const FormLines& lines, const SequenceFile& sequence, std::string_view companyName) {
  const ListedTotals listed = listedTotals(lines.lists.listed);
  // FormData holds references to lines and sequence and a view of the name, so all three must
  // outlive it.
  return {lines,
          sequence,
          companyName,
          listed,
          formTotals(lines, listed, static_cast<float>(sequence.line7Amount), static_cast<float>(sequence.line8Amount)),
          attachments(lines)};
}

}  // namespace tx::form4562

#pragma once
// The run's data for the printed pages, complete before the first line is
// printed and only read while printing: the line assignment (slots, lists
// with what they keep of their assets, running totals), the listed-property
// totals, the form totals, which lists the forms send to an attachment
// schedule, and the texts of the headings.
#include <optional>
#include <string_view>

#include "form4562/form_lines.h"
#include "form4562/form_totals.h"
#include "frame/sequence_file.h"

namespace tx::form4562 {

// The most assets a form line shows itself; a list with more is "See
// Attached" on the form and is printed as an attachment schedule.
inline constexpr long kSection179OnPage1 = 4;      // Form 4562 line 1
inline constexpr long kSection179OnForm4562A = 5;  // Form 4562-A line 1
inline constexpr long kListedOnPage2 = 7;          // Form 4562 Part III
inline constexpr long kAmortizationOnPage1 = 2;    // Form 4562 Part II line 1

// A slot of 5 to 16 with more than one asset is "See Attached" (or "See
// attached") on its row; a single asset shows its date there instead.
inline bool slotOnAttachment(const FormLines& lines, int slot) { return lines.lists.slot(slot).count() > 1; }
// The date of a slot's single asset; none for an empty slot or one on an attachment.
inline std::optional<std::string_view> singleAssetDate(const FormLines& lines, int slot) {
  const LineList& list = lines.lists.slot(slot);
  if (list.count() != 1) return std::nullopt;
  return list.begin()->dateText.view();
}

// The attachment schedules the run prints, in this order after Form 4562-A.
struct Attachments {
  bool listed = false;
  bool section179 = false;
  bool section179A = false;
  bool acrsRecovery = false;   // Form 4562 Section B: slots 5 to 8
  bool macrsRecovery = false;  // Form 4562-A Part II: slots 9 to 16
  bool amortization = false;
};

struct FormData {
  const FormLines& lines;
  const SequenceFile& sequence;  // tax year, business text, identifying number
  std::string_view companyName;  // 30 characters as stored
  ListedTotals listed;
  FormTotals totals;
  Attachments attached;
};

FormData formData(const FormLines& lines, const SequenceFile& sequence, std::string_view companyName);

// The assets of the listed-property list in the order the forms print them:
// the automobiles first, then every other one, each in list order.
template <class Visit>
void forEachListedAsset(const LineList& listed, Visit&& visit) {
  for (const bool automobiles : {true, false})
    for (const KeptAsset& asset : listed)
      if (asset.automobile == automobiles) visit(asset);
}

}  // namespace tx::form4562

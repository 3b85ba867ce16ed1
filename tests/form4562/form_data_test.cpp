/*
 * formData() is checked for what it derives from the filled lists: which ones need an attachment,
 * and what the listed property adds up to. The tests append KeptAssets straight to the lists of a
 * FormLines, with no records or printing involved, and read the flags and totals of the FormData
 * that comes back.
 */
#include "form4562/form_data.h"

#include <gtest/gtest.h>

#include <functional>

namespace tx::form4562 {
namespace {

// The amounts used here, such as 200.25 and 0.5, are exact in binary, so their sums can be
// compared for equality after encoding.
StoredAmount amount(long double value) { return StoredAmount(mbf::encodeDouble(value)); }

struct AttachmentCase {
  const char* list;
  // Picks the list to fill, so one loop can serve named lists and numbered slots alike.
  std::function<LineList&(LineLists&)> of;
  long onForm;  // the most assets its form line shows
  std::function<bool(const Attachments&)> attached;
};

TEST(FormDataTest, AListGoesOnAnAttachmentWhenItHasMoreAssetsThanItsFormLineShows) {
  const AttachmentCase cases[] = {
      {"listed", [](LineLists& l) -> LineList& { return l.listed; }, 7, [](const Attachments& a) { return a.listed; }},
      {"Section 179", [](LineLists& l) -> LineList& { return l.section179; }, 4,
       [](const Attachments& a) { return a.section179; }},
      {"4562-A Section 179", [](LineLists& l) -> LineList& { return l.section179A; }, 5,
       [](const Attachments& a) { return a.section179A; }},
      {"amortization", [](LineLists& l) -> LineList& { return l.amortization; }, 2,
       [](const Attachments& a) { return a.amortization; }},
      {"slot 5", [](LineLists& l) -> LineList& { return l.slot(5); }, 1,
       [](const Attachments& a) { return a.acrsRecovery; }},
      {"slot 8", [](LineLists& l) -> LineList& { return l.slot(8); }, 1,
       [](const Attachments& a) { return a.acrsRecovery; }},
      {"slot 9", [](LineLists& l) -> LineList& { return l.slot(9); }, 1,
       [](const Attachments& a) { return a.macrsRecovery; }},
      {"slot 16", [](LineLists& l) -> LineList& { return l.slot(16); }, 1,
       [](const Attachments& a) { return a.macrsRecovery; }},
  };
  const SequenceFile sequence;
  for (const AttachmentCase& c : cases) {
    // Each case starts with empty lines; assets left over from an earlier case would set further
    // flags and spoil the count of schedules.
    FormLines lines(1 << 16);
    for (long n = 1; n <= c.onForm; ++n) c.of(lines.lists).append(n, KeptAsset{});
    EXPECT_FALSE(c.attached(formData(lines, sequence, "").attached)) << c.list << " on the form";
    // One asset more than fits must flip the flag: listed property stays on the form with 7 assets
    // and moves off it with 8.
    c.of(lines.lists).append(c.onForm + 1, KeptAsset{});
    const Attachments attached = formData(lines, sequence, "").attached;
    EXPECT_TRUE(c.attached(attached)) << c.list << " on an attachment";
    // No other schedule.
    const int schedules = attached.listed + attached.section179 + attached.section179A + attached.acrsRecovery +
                          attached.macrsRecovery + attached.amortization;
    // Slots 5 and 8 share one flag and slots 9 and 16 another, so an overfull slot still counts as
    // one schedule.
    EXPECT_EQ(schedules, 1) << c.list;
  }
}

TEST(FormDataTest, ListedTotalsCountTheExpenseOfAssetsPlacedInServiceThisYearOnly) {
  FormLines lines(1 << 16);
  KeptAsset thisYear;
  thisYear.currentDepreciation = amount(200.25);
  thisYear.section179Expense = 1000;
  thisYear.placedInServiceThisYear = true;
  // The copy keeps the expense of 1000, so counting both assets would give 2000. Depreciation
  // counts for both: 200.25 + 0.5 = 200.75.
  KeptAsset before = thisYear;
  before.currentDepreciation = amount(0.5);
  before.placedInServiceThisYear = false;
  lines.lists.listed.append(1, thisYear);
  lines.lists.listed.append(2, before);
  const FormData data = formData(lines, SequenceFile{}, "");
  EXPECT_EQ(data.listed.deduction.value(), 200.75L);
  EXPECT_EQ(data.listed.section179.value(), 1000);
  EXPECT_EQ(data.totals.listedDeduction, 200.75L);  // line 5
  EXPECT_EQ(data.totals.listedSection179, 1000);    // line 2
}

}  // namespace
}  // namespace tx::form4562

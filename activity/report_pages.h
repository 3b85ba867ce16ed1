#pragma once
// Where the activity report breaks its pages. Its count of lines on a page
// is not the number of lines sent: each piece of the layout adds the fixed
// amount below, and before a piece a page breaks (a form feed line and a
// new heading) once the count has reached the limit of that place.
namespace tx::activity::page_lines {

// What each piece adds to the count; the lines it prints in the comment.
inline constexpr int kPageHeading = 3;     // 5: date, time, company and page; three titles; the selection
inline constexpr int kColumnHeadings = 6;  // 8: 3 empty, the section's title, empty, 2 headings, empty
inline constexpr int kDetailLine = 1;      // 1
inline constexpr int kGroupSubtotal = 5;   // 3: empty, the group's count and cost, empty
inline constexpr int kSectionTotal = 3;    // 4: the rule, empty, the grand count and cost, empty
inline constexpr int kCostSummary = 2;     // 7: 2 rules, empty, 2 headings, empty, the four costs
// The empty line before the disposition section total adds nothing. A new
// page thus starts at 9, and holds 50 acquisition or 43 disposition lines.

// The limits: the acquisitions break at 59 before a detail line and before
// and after their section total; the dispositions at 52 before a detail
// line and at 53 before their totals.
inline constexpr int kAcquisitionLimit = 59;
inline constexpr int kDispositionLimit = 52;
inline constexpr int kDispositionTotalsLimit = 53;

}  // namespace tx::activity::page_lines

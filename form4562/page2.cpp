/*
 * Prints page 2: listed property with its totals in Section A, then the vehicle questions of
 * Sections B and C. Form data is used in Section A alone; the other two print fixed text with
 * empty answer spaces. The asset rows give way to a short notice when the list goes on an
 * attachment, but the totals arrive ready-made in ListedTotals and print the same either way.
 * Alignment rests on the texts and the column tables agreeing, so a changed width has to be
 * followed through both.
 */
#include "form4562/page2.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace tx::form4562 {

namespace {

constexpr Piece kListedHeadings1[] = {{kMargin, "(a) Type of property"},
                                      {35, "(b) Date"},
                                      {45, "(c) Business"},
                                      {60, "(d) Cost or"},
                                      {73, "(e) Recovery"},
                                      {87, "(f) Method"},
                                      {100, "(g) Deduction"},
                                      {118, "(h) Section"}};
// Columns 87 and 100 have no second piece, since headings (f) and (g) fit on one line.
constexpr Piece kListedHeadings2[] = {{kMargin, "           "}, {35, "Acquired"},    {45, "    %     "},
                                      {60, "    Basis "},       {73, "    Period "}, {118, "    179"}};
constexpr Piece kVehicles[] = {{54, "Veh 1"}, {62, "|"},  {67, "Veh 2"},  {76, "|"},  {81, "Veh 3"}, {90, "|"},
                               {94, "Veh 4"}, {104, "|"}, {108, "Veh 5"}, {118, "|"}, {122, "Veh 6"}};
// The pairs start 14 columns apart, the width of two cells of kAnswers at seven characters each,
// bar included.
constexpr Piece kYesNo[] = {{51, "Yes | No"}, {65, "Yes | No"},  {79, "Yes | No"},
                            {93, "Yes | No"}, {107, "Yes | No"}, {121, "Yes | No"}};

void headingAndSectionA(FormLayout& out, const FormData& data) {
  out.at(kMargin, "Form 4562 (19" + data.sequence.taxYear + ")");
  out.at(121, "Page 2");
  out.endLine();
  out.rule();
  out.marginLine("Part III - Automobiles and Other Listed Property");
  out.rule();
  out.at(30, "Section A. - Depreciation of Automobiles and Other Listed Property");
  out.endLine();
  out.headingLine(kListedHeadings1);
  out.headingLine(kListedHeadings2);
  out.rule();
  // No data fills these boxes; they print empty.
  out.marginLine(
      "Do you have evidence to support the business use claimed? | | Yes | | No If yes,is the evidence written? | | "
      "Yes | | No");
  out.rule();
}

// One listed asset. The row of an asset placed in service before this year
// has no Section 179 amount and stays open: the next piece left of the
// print position ends it.
void listedRow(FormLayout& out, const KeptAsset& asset) {
  // The kept text is padded to 25 characters, so taking 24 cannot run short; the last character is
  // not printed.
  out.at(kMargin, asset.description.view().substr(0, 24));
  out.at(35, asset.dateText.view());
  out.at(48, "100");  // business use, always 100 percent
  // Cost less Section 179 expense, less half the credit when that reduces the basis: 10,000 with
  // 2,000 expensed and a flagged credit of 600 prints 7,700.
  out.amountAt(53, asset.basis());
  out.at(77, asset.periodText.view());
  out.amountAt(96, asset.currentDepreciation.value());
  // ListedTotals::add counts the expense under the same condition, so column (h) agrees with its
  // total.
  if (asset.placedInServiceThisYear) {
    out.amountAt(115, static_cast<float>(asset.section179Expense));
    out.endLine();
  }
}

// The listed assets on the page (automobiles first, each group in list
// order) or, for a list that goes on an attachment, "See Attached".
void listedAssets(FormLayout& out, const FormData& data) {
  const LineList& list = data.lines.lists.listed;
  // Takes eight lines however long the list is: three blank, the notice, four blank.
  if (data.attached.listed) {
    for (int n = 0; n < 3; ++n) out.endLine();
    out.at(60, "See Attached");
    out.endLine();
    for (int n = 0; n < 4; ++n) out.endLine();
    return;
  }
  forEachListedAsset(list, [&](const KeptAsset& asset) { listedRow(out, asset); });
  // Does nothing once the list has kListedOnPage2 assets; an empty list gets one endLine for each
  // place.
  for (long n = list.count(); n < kListedOnPage2; ++n) out.endLine();
}

// Lines 2 and 5 of page 1: the totals of every asset of the list, on the
// page or on the attachment.
void sectionATotals(FormLayout& out, const ListedTotals& totals) {
  out.rule();
  out.at(kMargin, "Total (Enter here and on line 2, page 1) . . . . . . ");
  // Placed at 116, and the deduction below at 97: one column to the right of where the rows place
  // the same amounts.
  out.amountAt(116, totals.section179.value());
  out.endLine();
  out.at(kMargin, "Total (Enter here and on line 5, page 1) . . . . . . ");
  out.amountAt(97, totals.deduction.value());
  out.endLine();
}

// The views may point into strings built in the caller's argument list. Those last until the call
// is over, so the texts must be printed here and not kept.
void marginLines(FormLayout& out, std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) out.marginLine(text);
}

void sectionB(FormLayout& out) {
  out.rule();
  out.at(45, "Section B. - Information Regarding Use of Vehicles");
  out.endLine();
  out.rule();
  out.headingLine(kVehicles);
  // One cell per vehicle; the middle ones span 14 characters with their bar, the same step as the
  // Yes/No pairs.
  constexpr std::string_view kMiles =
      "____________|_____________|_____________|_____________|_____________|______________";
  // Dots bring each label to one length before its cells, so the bars stand in line; a reworded
  // label needs its dots adjusted.
  marginLines(
      out, {"1  Total miles driven during the year..." + std::string(kMiles), "2  Total business miles driven",
            "   during the year......................" + std::string(kMiles), "3  Total commuting miles driven",
            "   during the year......................" + std::string(kMiles), "4  Total other personal (non-commuting)",
            "   miles driven........................." + std::string(kMiles)});
  out.headingLine(kYesNo);
  // Two cells per vehicle, Yes and No, make twelve in all.
  constexpr std::string_view kAnswers =
      "______|______|______|______|______|______|______|______|______|______|______|_______";
  marginLines(
      out, {"5  Was the vehicle available for", "   personal use during off-duty hours?." + std::string(kAnswers),
            "6  Was the vehicle used primarily by a", "   disqualified person? ..............." + std::string(kAnswers),
            "7  Is another vehicle available for", "   personal use?......................." + std::string(kAnswers)});
}

// A question line; `box` lines carry a "|" at column 118.
void question(FormLayout& out, std::string_view text, bool box) {
  out.at(kMargin, text);
  // A question of two lines passes false first and true last, so its bar stands once, beside the
  // end of the question.
  if (box) out.at(118, "|");
  out.endLine();
}

void sectionC(FormLayout& out) {
  out.rule();
  out.at(34, "Section C. - Questions for Employers Who Provide Vehicles for Use by Employees.");
  out.endLine();
  out.rule();
  // Five characters from column 113 on bring the bar to column 118, above the bars that question()
  // prints.
  out.at(113, "Yes  ");
  out.text("|");
  out.text("  No");
  out.endLine();
  question(out, "8  Do you maintain a written policy statement that prohibits all personal use of vehicles,", false);
  question(out, "   including commuting, by your employees?. . . . . . . . . . . . . . . . . . . . . . . . . . . .",
           true);
  question(out, "9  Do you maintain a written policy statement that prohibits all personal use of vehicles,", false);
  question(out, "   except commuting, by your employees? . . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
           true);
  question(out, "10 Do you treat all use of vehicles by employees as personal use? . . . . . . . . . . . . . . . .",
           true);
  question(out, "11 Do you provide more than five vehicles to your employees and retain the information received",
           false);
  question(out, "   from your employees concerning the use of the vehicles . . . . . . . . . . . . . . . . . . . .",
           true);
  question(out, "12 Do you meet the requirements concerning fleet vehicles or qualified automobile demonstration",
           false);
  question(out, "   use (see instructions)?. . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
           true);
  out.endLine();
  out.at(8, std::string(kRuleLength, '-'));
  out.endLine();
}

}  // namespace

void printPage2(FormLayout& out, const FormData& data) {
  headingAndSectionA(out, data);
  listedAssets(out, data);
  sectionATotals(out, data.listed);
  sectionB(out);
  sectionC(out);
}

}  // namespace tx::form4562

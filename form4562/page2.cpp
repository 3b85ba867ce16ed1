#include "form4562/page2.h"

#include <array>
#include <string>

#include "form4562/schedule_pages.h"

namespace tx::form4562 {

namespace {

// Up to seven listed assets go on the page itself.
constexpr long kRowsOnPage = 7;

constexpr Piece kListedHeadings1[] = {{kMargin, "(a) Type of property"},
                                      {35, "(b) Date"},
                                      {45, "(c) Business"},
                                      {60, "(d) Cost or"},
                                      {73, "(e) Recovery"},
                                      {87, "(f) Method"},
                                      {100, "(g) Deduction"},
                                      {118, "(h) Section"}};
constexpr Piece kListedHeadings2[] = {{kMargin, "           "}, {35, "Acquired"},    {45, "    %     "},
                                      {60, "    Basis "},       {73, "    Period "}, {118, "    179"}};
constexpr Piece kVehicles[] = {{54, "Veh 1"}, {62, "|"},  {67, "Veh 2"},  {76, "|"},  {81, "Veh 3"}, {90, "|"},
                               {94, "Veh 4"}, {104, "|"}, {108, "Veh 5"}, {118, "|"}, {122, "Veh 6"}};
constexpr Piece kYesNo[] = {{51, "Yes | No"}, {65, "Yes | No"},  {79, "Yes | No"},
                            {93, "Yes | No"}, {107, "Yes | No"}, {121, "Yes | No"}};

void headingAndSectionA(FormPrint& p) {
  p.at(kMargin, "Form 4562 (19" + p.sequence.taxYear + ")");
  p.at(121, "Page 2");
  p.endLine();
  p.rule();
  p.at(kMargin, "Part III - Automobiles and Other Listed Property");
  p.endLine();
  p.rule();
  p.at(30, "Section A. - Depreciation of Automobiles and Other Listed Property");
  p.endLine();
  printHeadingLine(p, kListedHeadings1);
  printHeadingLine(p, kListedHeadings2);
  p.rule();
  p.at(kMargin,
       "Do you have evidence to support the business use claimed? | | Yes | | No If yes,is the evidence written? | | "
       "Yes "
       "| | No");
  p.endLine();
  p.rule();
}

// One listed asset. The row of an asset placed in service before this year
// has no Section 179 amount and stays open: the next piece left of the
// print position ends it.
void listedRow(FormPrint& p, const AssetValues& asset) {
  p.at(kMargin, asset.description.substr(0, 24));
  p.at(35, asset.dateText);
  p.at(48, "100");  // business use, always 100 percent
  p.amountAt(53, asset.basis);
  p.at(77, asset.periodText);
  p.amountAt(96, asset.currentDepreciation);
  if (p.window.thisYear(asset.yearMonth)) {
    p.amountAt(115, asset.section179Expense);
    p.endLine();
  }
}

// The listed assets on the page (automobiles first, each group in list
// order) or, from eight on, "See Attached"; the totals cover every asset of
// the list either way.
ListedTotals listedAssets(FormPrint& p) {
  LineList& list = p.lines.lists.listed;
  if (list.count() > kRowsOnPage) {
    for (int n = 0; n < 3; ++n) p.endLine();
    p.at(60, "See Attached");
    p.endLine();
    for (int n = 0; n < 4; ++n) p.endLine();
    return p.listedTotals();
  }
  p.forEachListedAsset([&](const AssetValues& asset) { listedRow(p, asset); });
  for (long n = list.count(); n < kRowsOnPage; ++n) p.endLine();
  list.resetCount();
  return p.listedTotals();
}

void sectionATotals(FormPrint& p, const ListedTotals& totals) {
  p.rule();
  p.at(kMargin, "Total (Enter here and on line 2, page 1) . . . . . . ");
  p.amountAt(116, totals.section179.value());
  p.endLine();
  p.at(kMargin, "Total (Enter here and on line 5, page 1) . . . . . . ");
  p.amountAt(97, totals.deduction.value());
  p.endLine();
}

void lines(FormPrint& p, std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) {
    p.at(kMargin, text);
    p.endLine();
  }
}

void sectionB(FormPrint& p) {
  p.rule();
  p.at(45, "Section B. - Information Regarding Use of Vehicles");
  p.endLine();
  p.rule();
  printHeadingLine(p, kVehicles);
  constexpr std::string_view kMiles =
      "____________|_____________|_____________|_____________|_____________|______________";
  lines(p, {"1  Total miles driven during the year..." + std::string(kMiles), "2  Total business miles driven",
            "   during the year......................" + std::string(kMiles), "3  Total commuting miles driven",
            "   during the year......................" + std::string(kMiles), "4  Total other personal (non-commuting)",
            "   miles driven........................." + std::string(kMiles)});
  printHeadingLine(p, kYesNo);
  constexpr std::string_view kAnswers =
      "______|______|______|______|______|______|______|______|______|______|______|_______";
  lines(p, {"5  Was the vehicle available for", "   personal use during off-duty hours?." + std::string(kAnswers),
            "6  Was the vehicle used primarily by a", "   disqualified person? ..............." + std::string(kAnswers),
            "7  Is another vehicle available for", "   personal use?......................." + std::string(kAnswers)});
}

// A question line; `box` lines carry a "|" at column 118.
void question(FormPrint& p, std::string_view text, bool box) {
  p.at(kMargin, text);
  if (box) p.at(118, "|");
  p.endLine();
}

void sectionC(FormPrint& p) {
  p.rule();
  p.at(34, "Section C. - Questions for Employers Who Provide Vehicles for Use by Employees.");
  p.endLine();
  p.rule();
  p.at(113, "Yes  ");
  p.printer.text("|");
  p.printer.text("  No");
  p.endLine();
  question(p, "8  Do you maintain a written policy statement that prohibits all personal use of vehicles,", false);
  question(p, "   including commuting, by your employees?. . . . . . . . . . . . . . . . . . . . . . . . . . . .",
           true);
  question(p, "9  Do you maintain a written policy statement that prohibits all personal use of vehicles,", false);
  question(p, "   except commuting, by your employees? . . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
           true);
  question(p, "10 Do you treat all use of vehicles by employees as personal use? . . . . . . . . . . . . . . . .",
           true);
  question(p, "11 Do you provide more than five vehicles to your employees and retain the information received", false);
  question(p, "   from your employees concerning the use of the vehicles . . . . . . . . . . . . . . . . . . . .",
           true);
  question(p, "12 Do you meet the requirements concerning fleet vehicles or qualified automobile demonstration", false);
  question(p, "   use (see instructions)?. . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
           true);
  p.endLine();
  p.at(8, std::string(kRuleLength, '-'));
  p.endLine();
}

}  // namespace

void printPage2(FormPrint& print) {
  headingAndSectionA(print);
  sectionATotals(print, listedAssets(print));
  sectionB(print);
  sectionC(print);
}

}  // namespace tx::form4562

/*
 * Draws two read-only screens, one from a loaded CompanyInfo and one from a RunResult. Both start
 * with showMenuScreen, print label and value rows through line(), then show the hints and wait for
 * the user to return. Neither reads a file itself or changes what it is given.
 */
#include "menu/info_screens.h"

#include "host/console.h"
#include "menu/menu_screens.h"
#include "menu/run_answers.h"

namespace tx::menu {

namespace {

namespace field = records::company;

constexpr int kLabelColumn = 5;
constexpr int kValueColumn = 28;
// 78 - 28 = 50 characters for a value.
constexpr std::size_t kValueWidth = 78 - kValueColumn;

void line(Module& module, int row, std::string_view label, std::string_view value) {
  module.useNormalColour();
  // The label is filled to 28 - 5 - 1 = 22 columns, which leaves one column free before the value.
  // The colour is set back to normal at the end so that later printing is not highlighted.
  module.console().printAt(row, kLabelColumn, dotted(label, kValueColumn - kLabelColumn - 1));
  module.useHighlightColour();
  // A long path shows its end, where its own names are.
  const std::string_view shown = value.size() > kValueWidth ? value.substr(value.size() - kValueWidth) : value;
  module.console().printAt(row, kValueColumn, shown);
  module.useNormalColour();
}

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

}  // namespace

void showCompany(Module& module, const CompanyInfo& company) {
  showMenuScreen(module, "C O M P A N Y", company.name());
  line(module, 5, "Name", company.name());
  line(module, 6, "Data folder", company.folder.string());
  line(module, 7, "Asset numbers",
       std::string(company.record.text(field::lowestAssetNumber)) + " to " +
           std::string(company.record.text(field::highestAssetNumber)));
  // A negative count is shown as 0, since the cast to unsigned would turn it into a huge number.
  line(module, 8, "Asset records", withThousands(static_cast<std::uint64_t>(std::max(0L, company.assetRecords))));
  const int month = company.record.yearEndMonth();
  // The range is checked before the table is indexed, so month 6 gives kMonths[5], June. Any other
  // number shows the stored text after "month".
  line(module, 9, "Fiscal year end",
       month >= 1 && month <= 12 ? kMonths[month - 1]
                                 : "month " + std::string(company.record.text(field::yearEndMonth)));
  line(module, 10, "Amounts",
       company.record.text(field::wholeDollarFlag) == "Y" ? "in whole dollars" : "in dollars and cents");
  line(module, 11, "Data release", company.converted() ? "2.0" : "1.0, not converted: the reports will not run");
  // The separator goes in only once the list has something in it, so books 1 and 3 give "IRS Book,
  // State Book".
  std::string books;
  for (int book = 1; book <= records::kBooks; ++book)
    if (company.bookInUse(book)) books += (books.empty() ? "" : ", ") + trimRight(company.bookName(book));
  line(module, 12, "Books in use", books.empty() ? "none" : books);
  line(module, 13, "User field 1", company.userFieldCaption(1));
  line(module, 14, "User field 2", company.userFieldCaption(2));
  showHints(module, "", "");
  waitToReturn(module);
}

void showRunResult(Module& module, const RunResult& result) {
  // The report may be null, for instance when the note's report name is not found, so a general
  // title stands in.
  showMenuScreen(module, result.report != nullptr ? result.report->spacedTitle : "R U N", result.company);
  line(module, 5, "Output", result.output.shown);
  line(module, 6, "Size", describeSize(result));
  line(module, 7, "End", describeEnd(result));
  // The module's own lines, each over as many rows as it needs.
  constexpr std::size_t kWidth = 73;
  // Notes fill rows 9 to 17, nine at most, and text beyond that is not shown. A note of 100
  // characters takes two rows, 73 and then 27; an empty one takes none.
  int row = 9;
  module.useNormalColour();
  for (const std::string& note : result.notes)
    for (std::size_t from = 0; from < note.size() && row <= 17; from += kWidth)
      module.console().printAt(row++, kLabelColumn, note.substr(from, kWidth));
  showHints(module, "", "");
  waitToReturn(module);
}

}  // namespace tx::menu

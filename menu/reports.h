#pragma once
// The three reports the menu starts: how a batch run names each, the
// module program that makes it, and its title.
#include <span>
#include <string_view>

namespace tx::menu {

enum class Report { Form4562, Activity, Export };

struct ReportInfo {
  Report report;
  std::string_view option;       // "form4562": the batch run's name, and {report} in a printer path
  std::string_view program;      // the module program
  std::string_view title;        // "Form 4562"
  std::string_view spacedTitle;  // the screen title
};

std::span<const ReportInfo> reports();
const ReportInfo& reportInfo(Report report);
// nullptr when no report has that option name.
const ReportInfo* findReport(std::string_view option);

}  // namespace tx::menu

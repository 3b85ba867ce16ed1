/*
 * Looks reports up in one fixed table, by enum value or by option name. The table has static
 * storage, so the spans, references and pointers handed out stay valid for the whole program.
 */
#include "menu/reports.h"

namespace tx::menu {

namespace {

// clang-format off
constexpr ReportInfo kReports[] = {
    {Report::Form4562, "form4562", "TX4562",  "Form 4562",       "F O R M   4 5 6 2"},
    {Report::Activity, "activity", "TXACTIV", "Activity report", "A C T I V I T Y   R E P O R T"},
    {Report::Export,   "export",   "TXASCII", "ASCII export",    "A S C I I   E X P O R T"},
};
// clang-format on

}  // namespace

std::span<const ReportInfo> reports() { return kReports; }

const ReportInfo& reportInfo(Report report) {
  for (const ReportInfo& info : kReports)
    if (info.report == report) return info;
  // Reached only for a value without a row in the table.
  return kReports[0];
}

const ReportInfo* findReport(std::string_view option) {
  for (const ReportInfo& info : kReports)
    if (info.option == option) return &info;
  return nullptr;
}

}  // namespace tx::menu

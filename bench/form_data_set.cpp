// The companies of the Form 4562 benchmark:
//   form_data_set DIRECTORY ASSETS spread|this-year
// spread: the assets take turns over every line of the form, so that with
// many assets every attachment schedule is long: ACRS Section 179 property,
// ACRS real property of slots 6 to 8, low-income housing, MACRS property of
// each recovery class (the 3-year class with a Section 179 expense), listed
// property (automobiles and others), amortization of this and an earlier
// year, prior ACRS and other depreciation.
// this-year: the same turns without the kinds placed in service before the
// tax year, so every asset is placed in service in it and goes on a list
// that prints it: the heaviest printout.
// The tax year is 86, a calendar year.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/company_writer.h"
#include "tools/data_set.h"

namespace {

struct Kind {
  const char* method;
  const char* period;
  const char* propertyClass;
  const char* listed;
  bool thisYear;
  bool section179;
};

constexpr Kind kKinds[] = {
    {"A", "05", " ", " ", true, true},   {"A", "15", "R", " ", true, false},  {"A", "18", "R", " ", true, false},
    {"T", "19", "H", " ", true, false},  {"I", "15", "R", " ", true, false},  {"Z", "03", " ", " ", true, true},
    {"Z", "05", " ", " ", true, false},  {"V", "07", " ", " ", true, false},  {"Z", "10", " ", " ", true, false},
    {"Z", "15", " ", " ", true, false},  {"V", "20", " ", " ", true, false},  {"Z", "27", "R", " ", true, false},
    {"Z", "31", "R", " ", true, false},  {"V", "05", " ", "A", true, true},   {"A", "03", " ", "L", true, true},
    {"S", "05", "A", " ", true, false},  {"O", "15", "A", " ", false, false}, {"A", "05", " ", " ", false, false},
    {"Z", "05", " ", " ", false, false},
};

std::string date(long n, bool thisYear) {
  return std::to_string((n % 12 + 1) * 10000 + (n % 28 + 1) * 100 + (thisYear ? 86 : 84));
}

void setAsset(tx::data::DataSet& one, long n, const std::vector<Kind>& kinds) {
  const Kind& kind = kinds[static_cast<std::size_t>(n) % kinds.size()];
  auto set = [&](const char* name, const std::string& value) { one.setAsset(n, name, value); };
  set("description", "Asset number " + std::to_string(n));
  set("acquisitionDate", date(n, kind.thisYear));
  set("statusCode", "A");
  set("propertyClass", kind.propertyClass);
  set("book1.method", kind.method);
  set("book1.recoveryPeriod", kind.period);
  set("book1.listedPropertyCode", kind.listed);
  set("book1.cost", std::to_string(n % 50000 + 100) + "." + std::to_string(n % 90 + 10));
  set("book1.currentDepreciation", std::to_string(n % 9000) + ".25");
  if (kind.section179) set("book1.section179Expense", std::to_string(n % 900 + 1) + ".5");
  if (n % 7 == 0) {
    set("creditBasisFlag", "Y");
    set("investmentTaxCredit", "80");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 4 ? argv[3] : "";
  if (mode != "spread" && mode != "this-year") {
    std::fprintf(stderr, "usage: form_data_set DIRECTORY ASSETS spread|this-year\n");
    return 2;
  }
  std::vector<Kind> kinds;
  for (const Kind& kind : kKinds)
    if (kind.thisYear || mode == "spread") kinds.push_back(kind);
  tx::data::DataSet company;
  company.setCompany("name", "BENCHMARK INDUSTRIES");
  company.setCompany("yearEndMonth", "12");
  return tx::bench::writeCompany(argv[1], company, std::atol(argv[2]),
                                 [&](tx::data::DataSet& one, long n) { setAsset(one, n, kinds); })
             ? 0
             : 1;
}

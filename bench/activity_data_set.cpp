// The company of the activity benchmark, written record by record (never
// the whole company in memory):
//   activity_data_set DIRECTORY ASSETS
// December year end, book 1 in use. 5,000 of every 99,999 assets, spread
// evenly, are acquired in 1986 (the report year of the benchmark); the rest
// are acquired from 1980 to 1985, so they count in the beginning cost only.
// None is disposed of. Five locations make the group breaks.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/company_writer.h"

namespace {

constexpr long kInWindowShare = 5000;
constexpr long kShareOf = 99999;

// The acquisition date MMDDYY.
std::string date(long n, long year) { return std::to_string((n % 12 + 1) * 10000 + (n % 28 + 1) * 100 + year); }

bool acquiredInReportYear(long n) { return n * kInWindowShare / kShareOf != (n - 1) * kInWindowShare / kShareOf; }

void setAsset(tx::data::DataSet& one, long n) {
  const char* classes = "FMVEBST";
  const char* locations[] = {"SHOP 1", "SHOP 2", "OFFICE", "YARD", "STORE"};
  auto set = [&](const char* name, const std::string& value) { one.setAsset(n, name, value); };
  set("classification", std::string(1, classes[n % 7]));
  set("description", "Asset number " + std::to_string(n));
  set("location", locations[n % 5]);
  set("acquisitionDate", date(n, acquiredInReportYear(n) ? 86 : 80 + n % 6));
  set("statusCode", "A");
  set("book1.cost", std::to_string(n % 50000) + "." + std::to_string(n % 90 + 10));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: activity_data_set DIRECTORY ASSETS\n");
    return 2;
  }
  tx::data::DataSet company;
  company.setCompany("name", "BENCHMARK INDUSTRIES");
  company.setCompany("yearEndMonth", "12");
  company.setCompany("book1InUse", "Y");
  return tx::bench::writeCompany(argv[1], company, std::atol(argv[2]), setAsset) ? 0 : 1;
}

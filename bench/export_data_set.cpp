// The companies of the export benchmark, written record by record (never
// the whole company in memory):
//   export_data_set DIRECTORY ASSETS typical|filled
// typical: the amounts a company usually has, most of them 0 (book 1 and 2
// costs and depreciation, book 4 cost, amount D, a lease amount).
// filled: every single, double and integer field of both records holds a
// non-zero value (amounts with cents, dates, periods, small integers), the
// heaviest line the export writes.
// Every 20th asset is leased property (class "L", the short line).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/company_writer.h"

namespace {

using tx::records::Encoding;

std::string cents(long n) { return std::to_string(n % 100 < 10 ? n % 100 + 10 : n % 100); }

std::string date(long n) { return std::to_string((n % 12 + 1) * 10000 + (n % 28 + 1) * 100 + 80 + n % 10); }

void setTypical(tx::data::DataSet& one, long n) {
  const char* classes = "FMVEBST";
  auto set = [&](const char* name, const std::string& value) { one.setAsset(n, name, value); };
  set("classification", std::string(1, classes[n % 7]));
  set("description", "Asset number " + std::to_string(n));
  set("location", n % 3 ? "SHOP 1" : "OFFICE");
  set("acquisitionDate", date(n));
  set("propertyClass", n % 20 == 0 ? "L" : "R");
  set("statusCode", "A");
  set("book1.cost", std::to_string(n % 50000) + "." + cents(n));
  set("book1.method", "A");
  set("book1.recoveryPeriod", "05");
  set("book1.currentDepreciation", std::to_string(n % 9000) + ".25");
  set("book1.period", std::to_string((n % 12 + 1) * 100 + 86));
  set("book2.cost", std::to_string(n % 50000) + ".50");
  set("book4.cost", std::to_string(n % 7000));
  set("amountD", n % 4 ? "12.5" : "0.5");
  set("leaseAmount2", "189.95");
}

// Every number field gets a value of its kind that varies with the asset
// and the field, so no two neighbouring items are alike.
void fillNumbers(tx::data::DataSet& one, long n) {
  long k = 0;
  for (const auto& named : tx::records::assetFieldNames()) {
    const long v = n * 7919 + ++k * 104729;
    std::string value;
    switch (named.field.encoding) {
      case Encoding::Double: value = std::to_string(v % 9999999 + 1) + "." + cents(v); break;
      case Encoding::Single:
        value = named.name.ends_with("Date") ? date(v) : std::to_string(v % 99999 + 1) + "." + cents(v);
        break;
      case Encoding::Integer:
        value = named.name.ends_with("period") ? std::to_string((v % 12 + 1) * 100 + 80 + v % 10)
                                               : std::to_string(v % 32000 + 1);
        break;
      case Encoding::Text:
      case Encoding::Digits: continue;
    }
    one.setAsset(n, named.name, value);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view kind = argc == 4 ? argv[3] : "";
  if (kind != "typical" && kind != "filled") {
    std::fprintf(stderr, "usage: export_data_set DIRECTORY ASSETS typical|filled\n");
    return 2;
  }
  tx::data::DataSet company;
  company.setCompany("name", "BENCHMARK INDUSTRIES");
  const bool written =
      tx::bench::writeCompany(argv[1], company, std::atol(argv[2]), [&](tx::data::DataSet& one, long n) {
        setTypical(one, n);
        if (kind == "filled") fillNumbers(one, n);
      });
  return written ? 0 : 1;
}

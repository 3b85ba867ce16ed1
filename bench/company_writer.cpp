/*
 * Streams a company to disk: the company record first, then both master files side by side, one
 * asset at a time as the caller's function describes it.
 */
#include "bench/company_writer.h"

#include <fstream>

namespace tx::bench {

bool writeCompany(const std::filesystem::path& dir, tx::data::DataSet& company, long assets,
                  const std::function<void(tx::data::DataSet&, long)>& describeAsset) {
  std::filesystem::create_directories(dir);
  company.setCompany("lowest", "00001");
  company.setCompany("highest", tx::data::assetNumberText(assets));
  std::ofstream companyFile(dir / "COMPANY1.LDG", std::ios::binary);
  companyFile.write(reinterpret_cast<const char*>(company.company.bytes.data()), company.company.bytes.size());
  std::ofstream master1(dir / "MASTER1.LDG", std::ios::binary), master2(dir / "MASTER2.LDG", std::ios::binary);
  for (long n = 1; n <= assets; ++n) {
    // A fresh data set for each asset, so no field carries over from the one before.
    tx::data::DataSet one;
    describeAsset(one, n);
    const auto& records = one.assets.at(n);
    master1.write(reinterpret_cast<const char*>(records.master1.data()), records.master1.size());
    master2.write(reinterpret_cast<const char*>(records.master2.data()), records.master2.size());
  }
  // A stream stays failed once an open or a write has failed, so one test after the loop covers
  // the earlier steps.
  return companyFile && master1 && master2;
}

}  // namespace tx::bench

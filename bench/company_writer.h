#pragma once
// Writes a benchmark company record by record, never the whole company in
// memory: the company record (assets 00001 to ASSETS) and both master
// files, each asset described on a data set of its own.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include "tools/data_set.h"

namespace tx::bench {

// `describe(set, n)` sets the fields of asset n; `company(set)` those of the
// company record beyond its name and asset numbers. Returns the exit status.
inline int writeCompany(const std::filesystem::path& dir, long assets, std::string_view name,
                        const std::function<void(data::DataSet&)>& company,
                        const std::function<void(data::DataSet&, long)>& describe) {
  std::filesystem::create_directories(dir);
  data::DataSet header;
  header.setCompany("name", name);
  header.setCompany("lowest", "00001");
  header.setCompany("highest", data::assetNumberText(assets));
  if (company) company(header);
  std::ofstream(dir / "COMPANY1.LDG", std::ios::binary)
      .write(reinterpret_cast<const char*>(header.company.bytes.data()), header.company.bytes.size());
  std::ofstream master1(dir / "MASTER1.LDG", std::ios::binary), master2(dir / "MASTER2.LDG", std::ios::binary);
  for (long n = 1; n <= assets; ++n) {
    data::DataSet one;
    describe(one, n);
    const auto& records = one.assets.at(n);
    master1.write(reinterpret_cast<const char*>(records.master1.data()), records.master1.size());
    master2.write(reinterpret_cast<const char*>(records.master2.data()), records.master2.size());
  }
  return master1 && master2 ? 0 : 1;
}

}  // namespace tx::bench

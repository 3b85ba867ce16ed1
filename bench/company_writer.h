#pragma once
// The data files of a benchmark company, written record by record so that
// a company of any size never stands whole in memory.
#include <filesystem>
#include <functional>

#include "tools/data_set.h"

namespace tx::bench {

// Writes COMPANY1.LDG from `company` (its asset numbers set to run from
// 00001 to `assets`) and MASTER1.LDG and MASTER2.LDG, asset n as
// `describeAsset` sets it on an empty data set. False when a write failed.
bool writeCompany(const std::filesystem::path& dir, tx::data::DataSet& company, long assets,
                  const std::function<void(tx::data::DataSet&, long)>& describeAsset);

}  // namespace tx::bench

/*
 * Checks that one asset can be read again by its record number from both open master files, using
 * a three-asset company that OpenCompany writes and opens.
 */
#include "frame/asset_reread.h"

#include <gtest/gtest.h>

#include "frame/startup.h"
#include "tests/support/scripted_module.h"
#include "tools/data_set.h"

namespace tx {
namespace {

// Assets 1 to 3 on file, both master files open.
struct OpenCompany {
  OpenCompany() {
    data::DataSet set;
    set.setCompany("lowest", "00001");
    set.setCompany("highest", "00003");
    for (long n = 1; n <= 3; ++n) set.setAsset(n, "description", "Asset " + std::to_string(n));
    set.write(dir / "B");
    beginStartUp(module(), nullptr);
    openCompanyFile(module(), records::kCompanyLength);
    openMasterFiles(module());
  }
  Module& module() { return *scripted.module; }

  // Declared before the module, which is built from it; the constructor body writes the data
  // before any file is opened.
  test::TempDir dir;
  test::ScriptedModule scripted{dir, ""};
};

TEST(AssetReread, ReadsOneAssetOfBothMasterFilesByRecordNumber) {
  OpenCompany company;
  const records::AssetView asset = readAssetRecords(company.module(), 2);
  EXPECT_EQ(asset.text(records::master1::description), "Asset 2                  ");
  // This field belongs to the second master file, so the pair of checks covers both reads.
  EXPECT_EQ(asset.text(records::master2::assetNumberCopy), "00002");
}

}  // namespace
}  // namespace tx

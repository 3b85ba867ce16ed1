#include "form4562/line_list_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "form4562/string_space.h"
#include "host/host_error.h"
#include "tests/support/address_space_limit.h"

namespace tx::form4562 {
namespace {

// An entry's asset told apart by its asset number.
KeptAsset numbered(long number) {
  KeptAsset asset;
  asset.assetNumber = std::string_view(std::to_string(number));
  return asset;
}

std::vector<long> recordNumbers(const LineList& list) {
  std::vector<long> numbers;
  for (auto entry = list.begin(); entry != list.end(); ++entry) numbers.push_back(entry.recordNumber());
  return numbers;
}

std::vector<std::string> assetNumbers(const LineList& list) {
  std::vector<std::string> numbers;
  for (const KeptAsset& asset : list) numbers.emplace_back(asset.assetNumber.view());
  return numbers;
}

TEST(LineListStoreTest, ListsSharingTheStoreKeepTheirOwnOrder) {
  LineListStore store(10 * LineListStore::kEntryBytes + 3);
  LineList a(store), b(store);
  a.append(7, numbered(1));
  b.append(100000, numbered(2));
  a.append(2, numbered(3));
  a.append(7, numbered(4));
  EXPECT_EQ(recordNumbers(a), (std::vector<long>{7, 2, 7}));
  EXPECT_EQ(assetNumbers(a), (std::vector<std::string>{"1    ", "3    ", "4    "}));
  EXPECT_EQ(recordNumbers(b), (std::vector<long>{100000}));
  EXPECT_EQ(assetNumbers(b), (std::vector<std::string>{"2    "}));
  // What the entries keep of their assets does not count against the store.
  EXPECT_EQ(store.freeBytes(), 6 * LineListStore::kEntryBytes + 3);
}

TEST(LineListStoreTest, EveryEntryKeepsItsOwnAssetAcrossManyEntries) {
  // Two lists taking turns, far more entries than the store keeps in one block of assets.
  constexpr long kEntries = 5000;
  LineListStore store(kEntries * LineListStore::kEntryBytes);
  LineList even(store), odd(store);
  for (long n = 0; n < kEntries; ++n) (n % 2 ? odd : even).append(n, numbered(n));
  EXPECT_EQ(store.freeBytes(), 0u);
  long n = 0;
  for (auto entry = even.begin(); entry != even.end(); ++entry, n += 2) {
    ASSERT_EQ(entry.recordNumber(), n);
    ASSERT_EQ(std::stol(std::string(entry->assetNumber.view())), n);
  }
  EXPECT_EQ(n, kEntries);
  n = 1;
  for (const KeptAsset& asset : odd) {
    ASSERT_EQ(std::stol(std::string(asset.assetNumber.view())), n);
    n += 2;
  }
  EXPECT_EQ(n, kEntries + 1);
}

TEST(LineListStoreTest, AFullStoreRefusesAnEntryRatherThanOverwrite) {
  LineListStore store(LineListStore::kEntryBytes + 1);
  LineList list(store);
  list.append(1, numbered(1));
  EXPECT_THROW(list.append(2, numbered(2)), std::length_error);
  EXPECT_EQ(recordNumbers(list), (std::vector<long>{1}));
  EXPECT_EQ(assetNumbers(list), (std::vector<std::string>{"1    "}));
}

// Exits 0 when a store the host cannot give is refused as a set-up error
// (in a child process: the limit is process-wide).
[[noreturn]] void reserveBeyondTheLimit() {
  if (!test::limitAddressSpaceBeyondUse(rlim_t{32} << 20)) std::_Exit(10);
  try {
    LineListStore store(std::size_t{256} << 20);
  } catch (const host::HostSetupError& error) {
    std::_Exit(std::string_view(error.what()).find("string store") != std::string_view::npos ? 0 : 11);
  }
  std::_Exit(12);
}

TEST(LineListStoreTest, AStoreTheHostCannotGiveIsASetUpError) {
  EXPECT_EXIT(reserveBeyondTheLimit(), ::testing::ExitedWithCode(0), "");
}

TEST(StringSpaceTest, WithoutASettingTheStoreHoldsEveryAssetOnEveryList) {
  // Room for 99,999 assets on each of the sixteen lists, and the 33,000 bytes kept free.
  EXPECT_EQ(defaultStringSpace(), 16u * 99999u * LineListStore::kEntryBytes + 33000u);
  EXPECT_EQ(stringSpaceSetting(host::HostSettings{}), defaultStringSpace());
  host::HostSettings set;
  set.stringSpace = 7000;
  EXPECT_EQ(stringSpaceSetting(set), 7000u);
}

}  // namespace
}  // namespace tx::form4562

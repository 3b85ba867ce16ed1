#include "form4562/string_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "form4562/string_space.h"
#include "host/host_error.h"
#include "tests/support/address_space_limit.h"

namespace tx::form4562 {
namespace {

std::vector<long> entries(const LineList& list) { return {list.begin(), list.end()}; }

TEST(StringStoreTest, ListsSharingTheStoreKeepTheirOwnOrder) {
  StringStore store(10 * StringStore::kEntryBytes + 3);
  LineList a(store), b(store);
  a.append(7);
  b.append(100000);
  a.append(2);
  a.append(7);
  EXPECT_EQ(entries(a), (std::vector<long>{7, 2, 7}));
  EXPECT_EQ(entries(b), (std::vector<long>{100000}));
  EXPECT_EQ(store.freeBytes(), 6 * StringStore::kEntryBytes + 3);
  a.resetCount();
  EXPECT_TRUE(entries(a).empty());
}

TEST(StringStoreTest, AFullStoreRefusesAnEntryRatherThanOverwrite) {
  StringStore store(StringStore::kEntryBytes + 1);
  LineList list(store);
  list.append(1);
  EXPECT_THROW(list.append(2), std::length_error);
  EXPECT_EQ(entries(list), (std::vector<long>{1}));
}

// Exits 0 when a store the host cannot give is refused as a set-up error
// (in a child process: the limit is process-wide).
[[noreturn]] void reserveBeyondTheLimit() {
  if (!test::limitAddressSpaceBeyondUse(rlim_t{32} << 20)) std::_Exit(10);
  try {
    StringStore store(std::size_t{256} << 20);
  } catch (const host::HostSetupError& error) {
    std::_Exit(std::string_view(error.what()).find("string store") != std::string_view::npos ? 0 : 11);
  }
  std::_Exit(12);
}

TEST(StringStoreTest, AStoreTheHostCannotGiveIsASetUpError) {
  EXPECT_EXIT(reserveBeyondTheLimit(), ::testing::ExitedWithCode(0), "");
}

TEST(StringSpaceTest, WithoutASettingTheStoreHoldsEveryAssetOnEveryList) {
  // Room for 99,999 assets on each of the sixteen lists, and the 33,000 bytes kept free.
  EXPECT_EQ(defaultStringSpace(), 16u * 99999u * StringStore::kEntryBytes + 33000u);
  EXPECT_EQ(stringSpaceSetting(host::HostSettings{}), defaultStringSpace());
  host::HostSettings set;
  set.stringSpace = 7000;
  EXPECT_EQ(stringSpaceSetting(set), 7000u);
}

}  // namespace
}  // namespace tx::form4562

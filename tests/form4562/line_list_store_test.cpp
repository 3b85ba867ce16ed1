#include "form4562/line_list_store.h"

#include <gtest/gtest.h>

#include <vector>

#include "form4562/string_space.h"

namespace tx::form4562 {
namespace {

std::vector<long> entries(const LineList& list) { return {list.begin(), list.end()}; }

TEST(LineListStoreTest, ListsSharingTheStoreKeepTheirOwnOrder) {
  LineListStore store(10 * LineListStore::kEntryBytes + 3);
  LineList a(store), b(store);
  a.append(7);
  b.append(100000);
  a.append(2);
  a.append(7);
  EXPECT_EQ(entries(a), (std::vector<long>{7, 2, 7}));
  EXPECT_EQ(entries(b), (std::vector<long>{100000}));
  EXPECT_EQ(store.freeBytes(), 6 * LineListStore::kEntryBytes + 3);
  a.resetCount();
  EXPECT_TRUE(entries(a).empty());
}

TEST(LineListStoreTest, AFullStoreRefusesAnEntryRatherThanOverwrite) {
  LineListStore store(LineListStore::kEntryBytes + 1);
  LineList list(store);
  list.append(1);
  EXPECT_THROW(list.append(2), std::length_error);
  EXPECT_EQ(entries(list), (std::vector<long>{1}));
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

/*
 * Walks one page counter through two pages: newPage raises the page number by one and sets the
 * line count back to zero, while count adds to it, here 3 + 6 = 9.
 */
#include "frame/page_count.h"

#include <gtest/gtest.h>

namespace tx {
namespace {

TEST(PageCount, EachNewPageHasTheNextNumberAndCountsFromZero) {
  PageCount pages;
  EXPECT_EQ(pages.page(), 0) << "no page has begun";
  pages.newPage();
  EXPECT_EQ(pages.page(), 1);
  EXPECT_EQ(pages.lines(), 0);
  pages.count(3);
  pages.count(6);
  EXPECT_EQ(pages.lines(), 9);
  EXPECT_FALSE(pages.reached(10));
  EXPECT_TRUE(pages.reached(9)) << "a count equal to the limit has reached it";
  EXPECT_TRUE(pages.reached(8));
  pages.newPage();
  EXPECT_EQ(pages.page(), 2);
  EXPECT_EQ(pages.lines(), 0);
  EXPECT_FALSE(pages.reached(1));
}

}  // namespace
}  // namespace tx

#pragma once
// The page count of a printed layout that breaks its own pages: the number
// of the current page and the lines counted on it. What a piece of a layout
// adds to the count is the layout's own rule, not the number of lines it
// sends (the activity report's heading of thirteen lines counts nine); each
// layout names its amounts beside the limits they are tested against
// (activity/report_pages.h, form4562/schedule_pages.h).
#include <cstdint>

namespace tx {

class PageCount {
 public:
  // The next page begins: its number is one more (the first page is 1), and
  // nothing is counted on it yet.
  void newPage() {
    ++page_;
    lines_ = 0;
  }
  void count(int lines) { lines_ = static_cast<std::int16_t>(lines_ + lines); }

  // The number of the current page, as its heading prints it; 0 before the
  // first page.
  std::int16_t page() const { return page_; }
  int lines() const { return lines_; }
  // The test a layout breaks its page on: the count has reached `limit`.
  bool reached(int limit) const { return lines_ >= limit; }

 private:
  // Both are the 16-bit counts of the printed layouts.
  std::int16_t page_ = 0;
  std::int16_t lines_ = 0;
};

}  // namespace tx

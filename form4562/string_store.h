#pragma once
// The store the line lists live in: a block of fixed size, given when the
// run starts, that every list entry is drawn from. The lists can never grow
// past it, so they can neither exhaust the machine nor overwrite anything;
// the line assignment watches its free space and stops the asset pass early
// while there is still room (the low-memory report). The block is reserved
// at once but touched only as entries arrive, so a run uses memory for the
// entries it makes, not for the whole block; a block the host cannot give
// is a set-up error before the run begins.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "host/reserved_memory.h"

namespace tx::form4562 {

class StringStore;

// An ordered list of record numbers in the store, in the order appended.
// Its count can be set back to 0 once the form itself has printed the list,
// so that no attachment follows; the entries stay in the store.
class LineList {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = long;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = long;

    Iterator() = default;
    Iterator(const StringStore* store, std::uint32_t entry, long remaining)
        : store_(store), entry_(entry), remaining_(remaining) {}
    long operator*() const;
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return remaining_ == other.remaining_; }

   private:
    const StringStore* store_ = nullptr;
    std::uint32_t entry_ = 0;
    long remaining_ = 0;
  };

  LineList() = default;
  explicit LineList(StringStore& store) : store_(&store) {}

  // The store must have room (StringStore::freeBytes() of at least
  // StringStore::kEntryBytes); the line assignment checks that first.
  void append(long recordNumber);
  long count() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The form printed this list itself: no attachment for it.
  void resetCount() { count_ = 0; }

  // The first count() entries, in list order.
  Iterator begin() const { return Iterator(store_, head_, count_); }
  Iterator end() const { return Iterator(store_, 0, 0); }

 private:
  StringStore* store_ = nullptr;
  std::uint32_t head_ = 0;  // entry numbers in the store
  std::uint32_t tail_ = 0;
  long count_ = 0;
};

class StringStore {
 public:
  // One list entry: the record number and the link to the next entry of its list.
  static constexpr std::size_t kEntryBytes = 8;

  // Throws HostSetupError when the host cannot give `bytes`.
  explicit StringStore(std::size_t bytes);

  std::size_t size() const { return block_.size(); }
  std::size_t freeBytes() const { return block_.size() - used_; }

  // Entries are numbered from 1 in the order they were made.
  std::uint32_t recordNumber(std::uint32_t entry) const;
  std::uint32_t next(std::uint32_t entry) const;  // 0 after the last entry of its list

 private:
  friend class LineList;

  // A new entry at the end of the used space, linked to nothing; its number.
  std::uint32_t newEntry(std::uint32_t recordNumber);
  void link(std::uint32_t from, std::uint32_t to);

  host::ReservedMemory block_;
  std::size_t used_ = 0;
};

}  // namespace tx::form4562

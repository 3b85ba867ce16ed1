#pragma once
// The store the line lists live in: a block of fixed size, given when the
// run starts, that every list entry is drawn from. The lists can never grow
// past it, so they can neither exhaust the machine nor overwrite anything;
// the line assignment watches its free space and stops the asset pass early
// while there is still room (the low-memory report). The block is reserved
// at once but touched only as entries arrive, so a run uses memory for the
// entries it makes, not for the whole block; a block the host cannot give
// is a set-up error before the run begins.
//
// Beside each entry the store keeps what the pages print of its asset
// (KeptAsset). Those lie outside the block and do not count against its
// size: the size and the free space are those of the entries alone.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "form4562/kept_asset.h"
#include "host/reserved_memory.h"

namespace tx::form4562 {

class LineListStore;

// An ordered list of entries in the store, in the order appended: the
// record number of an asset and what the pages print of it.
class LineList {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = KeptAsset;
    using difference_type = std::ptrdiff_t;
    using pointer = const KeptAsset*;
    using reference = const KeptAsset&;

    Iterator() = default;
    Iterator(const LineListStore* store, std::uint32_t entry, long remaining)
        : store_(store), entry_(entry), remaining_(remaining) {}
    const KeptAsset& operator*() const;
    const KeptAsset* operator->() const { return &**this; }
    long recordNumber() const;
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return remaining_ == other.remaining_; }

   private:
    const LineListStore* store_ = nullptr;
    std::uint32_t entry_ = 0;
    long remaining_ = 0;
  };

  LineList() = default;
  explicit LineList(LineListStore& store) : store_(&store) {}

  // The store must have room (LineListStore::freeBytes() of at least
  // LineListStore::kEntryBytes); the line assignment checks that first.
  void append(long recordNumber, const KeptAsset& asset);
  long count() const { return count_; }
  bool empty() const { return count_ == 0; }

  // The entries in list order.
  Iterator begin() const { return Iterator(store_, head_, count_); }
  Iterator end() const { return Iterator(store_, 0, 0); }

 private:
  LineListStore* store_ = nullptr;
  std::uint32_t head_ = 0;  // entry numbers in the store
  std::uint32_t tail_ = 0;
  long count_ = 0;
};

class LineListStore {
 public:
  // One list entry: the record number and the link to the next entry of its list.
  static constexpr std::size_t kEntryBytes = 8;

  // Throws HostSetupError when the host cannot give `bytes`.
  explicit LineListStore(std::size_t bytes);

  std::size_t size() const { return block_.size(); }
  std::size_t freeBytes() const { return block_.size() - used_; }

  // Entries are numbered from 1 in the order they were made.
  std::uint32_t recordNumber(std::uint32_t entry) const;
  std::uint32_t next(std::uint32_t entry) const;  // 0 after the last entry of its list
  const KeptAsset& kept(std::uint32_t entry) const;

 private:
  friend class LineList;

  // A new entry at the end of the used space, linked to nothing; its number.
  std::uint32_t newEntry(std::uint32_t recordNumber, const KeptAsset& asset);
  void link(std::uint32_t from, std::uint32_t to);

  // The kept assets, one per entry, in blocks added as entries arrive, so
  // that none is ever moved and memory grows with the entries made.
  static constexpr std::size_t kKeptPerBlock = 1024;

  host::ReservedMemory block_;
  std::size_t used_ = 0;
  std::vector<std::unique_ptr<KeptAsset[]>> keptBlocks_;
};

}  // namespace tx::form4562

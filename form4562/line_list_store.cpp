/*
 * Keeps several linked lists in one block of 8-byte entries, each a record number followed by the
 * number of the next entry. Numbering starts at 1, so 0 can mean no link, and entry 3 begins at
 * byte 16. The kept assets lie in separate arrays under the same numbering.
 */
#include "form4562/line_list_store.h"

#include <cstring>
#include <stdexcept>

namespace tx::form4562 {

namespace {

void put32(std::uint8_t* at, std::uint32_t value) { std::memcpy(at, &value, sizeof value); }

std::uint32_t get32(const std::uint8_t* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace

LineListStore::LineListStore(std::size_t bytes) : block_(bytes, "the string store (TX_STRING_SPACE)") {}

std::uint32_t LineListStore::newEntry(std::uint32_t recordNumber, const KeptAsset& asset) {
  // Checked before anything changes, so a full store leaves the list as it was.
  if (freeBytes() < kEntryBytes) throw std::length_error("line list store full");
  const std::size_t index = used_ / kEntryBytes;
  // Entry 1025 has index 1024, so it opens the second array at position 0.
  if (index % kKeptPerBlock == 0) keptBlocks_.push_back(std::make_unique<KeptAsset[]>(kKeptPerBlock));
  keptBlocks_.back()[index % kKeptPerBlock] = asset;
  std::uint8_t* at = block_.data() + used_;
  put32(at, recordNumber);
  put32(at + 4, 0);
  used_ += kEntryBytes;
  return static_cast<std::uint32_t>(used_ / kEntryBytes);
}

void LineListStore::link(std::uint32_t from, std::uint32_t to) {
  put32(block_.data() + (from - 1) * kEntryBytes + 4, to);
}

std::uint32_t LineListStore::recordNumber(std::uint32_t entry) const {
  return get32(block_.data() + (entry - 1) * kEntryBytes);
}

std::uint32_t LineListStore::next(std::uint32_t entry) const {
  return get32(block_.data() + (entry - 1) * kEntryBytes + 4);
}

const KeptAsset& LineListStore::kept(std::uint32_t entry) const {
  return keptBlocks_[(entry - 1) / kKeptPerBlock][(entry - 1) % kKeptPerBlock];
}

void LineList::append(long recordNumber, const KeptAsset& asset) {
  const std::uint32_t entry = store_->newEntry(static_cast<std::uint32_t>(recordNumber), asset);
  // Linking from the tail saves a walk through the list.
  if (count_ == 0) head_ = entry;
  else store_->link(tail_, entry);
  tail_ = entry;
  ++count_;
}

const KeptAsset& LineList::Iterator::operator*() const { return store_->kept(entry_); }

long LineList::Iterator::recordNumber() const { return store_->recordNumber(entry_); }

// Stepping past the last entry leaves remaining_ at 0, which is all that the comparison with end()
// looks at.
LineList::Iterator& LineList::Iterator::operator++() {
  entry_ = store_->next(entry_);
  --remaining_;
  return *this;
}

}  // namespace tx::form4562

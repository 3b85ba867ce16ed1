/*
 * Builds the sorted list of record numbers for one phase of the report. prepare() comes first, as
 * it sets the window that extract() tests dates against and opens the master files. extract() then
 * gathers keys and record numbers side by side, looks at the keyboard after reading a record, and
 * sorts the keys. The key space belongs to the activity module and is shared by both phases, while
 * the beginning cost builds up in this object.
 */
#include "activity/extraction.h"

#include <cstdint>

#include "activity/activity_startup.h"
#include "activity/padded_number.h"
#include "frame/array_sort.h"
#include "frame/asset_reread.h"
#include "frame/channels.h"
#include "frame/error_messages.h"
#include "frame/number_forms.h"
#include "frame/screens.h"
#include "frame/startup.h"
#include "host/files.h"

namespace tx::activity {

namespace {

constexpr int kProgressRow = 17;
constexpr int kTextSortFull = 2;
constexpr int kAscending = 0;

}  // namespace

// The selection is held by reference, so it must outlive this object.
Extraction::Extraction(ActivityModule& activity, const ReportSelection& selection)
    : activity_(activity), selection_(selection), keySpace_(activity.keySpace) {}

void Extraction::prepare() {
  Module& module = activity_.module;
  selectDataFiles(module);
  activity_.board.clearWorkArea();
  window_ = ActivityWindow::of(selection_.reportYear, module.company().yearEndMonth());
  openMasterChannel(module, DataFile::Master1);
  openMasterChannel(module, DataFile::Master2);
}

ActivityList Extraction::extract(Phase phase) {
  Module& module = activity_.module;
  MessageBoard& board = activity_.board;
  host::Console& console = module.console();
  const bool acquisitions = phase == Phase::Acquisitions;

  board.showCentred("E X T R A C T I N G", 14, board.blinkingHighlightAttribute);
  board.showCentred(acquisitions ? "( Acquisitions )" : "( Dispositions )", 15, board.normalAttribute);
  const long recordCount = module.company().assetRecordCount();
  console.setCursorVisible(false);
  // The counter's five characters stand in columns 35 to 39, which the loop overwrites alone,
  // leaving the total in place.
  console.printAt(kProgressRow, 29,
                  "Asset     1  of " + printedNumber(static_cast<long double>(recordCount), Precision::Single));

  std::vector<std::string> keys;
  std::vector<long> recordNumbers;
  // Without this the second phase would start with the bytes taken by the keys of the first.
  keySpace_.clear();
  for (long r = 1; r <= recordCount; ++r) {
    const records::AssetView asset = readAssetRecords(module, r);
    console.printAt(kProgressRow, 35, PaddedNumber(r, 5, ' ').text());
    checkKeyboard();

    const ActivityDate acquired(static_cast<float>(asset.number(records::master1::acquisitionDate)));
    const ActivityDate disposed(static_cast<float>(asset.number(records::master1::disposalDate)));
    const std::size_t freeSpace = keySpace_.free();
    if (acquisitions) {
      // This comes before the window test, whose continue would skip assets acquired in earlier
      // years. Nothing here resets the sum, so a second acquisition scan on the same object would
      // add to it.
      if (window_.heldAtStart(acquired, disposed) && !isInactive(asset))
        beginningCost_ += bookCost(asset, selection_.bookNumber);
      if (!window_.contains(acquired)) continue;
    } else if (!window_.disposedIn(acquired, disposed)) {
      continue;
    }

    // With the group field in front, the sort brings a group's assets together and orders them by
    // date within it.
    std::string key(groupField(asset, selection_.selectionMethod));
    key += (acquisitions ? acquired : disposed).sortText();
    // The acquisition scan keeps a reserve of key space; in both phases the
    // list ends at its capacity or when a key no longer fits.
    const bool full = keys.size() == kListCapacity;
    const bool shortOfSpace = acquisitions && freeSpace < kKeySpaceReserve;
    // The capacity is tested when a further asset qualifies: a list of exactly 5000 raises no
    // notice, the 5001st asset does. take() stands last so that a key turned away by the first two
    // tests uses no space.
    if (full || shortOfSpace || !keySpace_.take(key.size())) {
      const std::string entries = (acquisitions ? " acquisitions" : " dispositions");
      module.noteIncomplete(
          "the report is incomplete: " +
          (full ? "its list is full at " + std::to_string(kListCapacity) + entries
                : "the key space (TX_STRING_SPACE) ran out after " + std::to_string(keys.size()) + entries));
      // After the key press the scan ends, but the entries gathered so far are still sorted and
      // returned.
      showOutOfMemory();
      break;
    }
    keys.push_back(std::move(key));
    // The record read, which holds the asset whatever its number field says.
    recordNumbers.push_back(r);
  }

  board.clearWorkArea();
  board.showCentred(kSortingTitle, 14, board.blinkingHighlightAttribute);
  // The sort carries each key's position in the list (at most 5000, so a
  // 16-bit companion holds it); the record numbers follow from it.
  std::vector<std::int16_t> positions(keys.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<std::int16_t>(i + 1);
  arraySort(kTextSortFull, static_cast<int>(keys.size()), std::span<std::string>(keys), positions, kAscending);
  ActivityList list;
  list.reserve(positions.size());
  // Positions count from 1. If records 4, 9 and 12 were listed and their keys sort as positions 3,
  // 1, 2, the result is 12, 4, 9.
  for (std::int16_t position : positions) list.push_back(recordNumbers[static_cast<std::size_t>(position - 1)]);
  return list;
}

void Extraction::checkKeyboard() {
  Module& module = activity_.module;
  MessageBoard& board = activity_.board;
  const std::optional<host::Key> key = module.console().pollKey();
  if (!key || *key != host::keys::Esc) return;
  module.useHighlightColour();
  showText(module, 20, 15, "Are you sure you want to stop extracting (Y/N) ?");
  module.useNormalColour();
  if (waitForYesNo(module, false) == YesNo::Yes) {
    board.clearWorkArea();
    // The channels are closed before the throw because the restarted run opens the master files
    // again. The throw leaves extract() in mid-loop and drops its partial list.
    module.channels().closeAll();
    throw RestartModule{};
  }
  board.blankRow(20);
}

void Extraction::showOutOfMemory() {
  Module& module = activity_.module;
  attentionTone(module);
  activity_.board.clearWorkArea();
  module.useHighlightColour();
  showText(module, 15, 17, kOutOfMemoryReportIncomplete);
  showText(module, 17, 27, "PRESS ANY KEY TO CONTINUE");
  module.useNormalColour();
  waitForKeyAfterWarning(module);
}

}  // namespace tx::activity

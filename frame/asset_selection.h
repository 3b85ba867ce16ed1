#pragma once
// Which assets a report takes: the criteria of the sequence file, tested
// against an asset's records, and the asset-number ranges that let the
// pass skip records by positioning.
#include <string>
#include <vector>

#include "frame/records.h"
#include "frame/sequence_file.h"

namespace tx {

// Where the asset number of kind-2 criteria is read: master 1, or the
// second copy in master 2; each module names its source.
enum class AssetNumberSource { Master1, Master2 };

// Byte-by-byte comparison as unsigned codes; a prefix is the smaller.
int compareText(std::string_view a, std::string_view b);

struct AssetNumberRange {
  std::string start;
  std::string end;
};

// The ranges of the criteria whose kind text is exactly "02", starts and
// ends sorted separately (text over the common length, ascending): range k
// is the k-th smallest start with the k-th smallest end.
std::vector<AssetNumberRange> prepareRanges(const std::vector<Criterion>& criteria);

// Replaces open and out-of-file bounds by the lowest and highest asset
// numbers, in sorted order, until a range whose start exceeds its end.
void clampRanges(std::vector<AssetNumberRange>& ranges, const std::string& lowest, const std::string& highest);

class AssetSelection {
 public:
  AssetSelection(const std::vector<Criterion>& criteria, int reportCode, AssetNumberSource assetNumberSource);

  // Criteria of the same kind are alternatives; different kinds must all be
  // met. Report code 6 excludes leased property, a blank book 1 method, no
  // book 1 depreciation and status "I" first.
  bool selects(records::AssetView asset) const;

 private:
  struct Test {
    int kind;
    std::string lower, upper;
    double lowerValue, upperValue;
  };
  bool holds(const Test& test, records::AssetView asset) const;
  bool excluded(records::AssetView asset) const;

  std::vector<Test> tests_;
  std::vector<int> kinds_;  // the kind numbers that occur, each once
  bool exclusion_;
  AssetNumberSource assetNumberSource_;
};

}  // namespace tx

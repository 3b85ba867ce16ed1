#pragma once
// What the menu reads of a company: the record of its company file, read
// only (the menu writes nothing in a data folder, and opens nothing there
// that would create a file).
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "frame/records.h"

namespace tx::menu {

// A data folder that cannot be used, with the reason.
class DataFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CompanyInfo {
  std::filesystem::path folder;
  records::CompanyRecord record;
  long assetRecords = 0;  // as the reports count them
  std::uint64_t master1Bytes = 0;
  std::uint64_t master2Bytes = 0;

  std::string name() const;  // without its trailing blanks
  bool converted() const;    // the conversion flag is not blank
  bool bookInUse(int book) const;
  // "IRS Book", "Internal Book", "State Book", or the stored name of book 4
  // or 5 followed by " Book".
  std::string bookName(int book) const;
  // The caption of user field 1 or 2, without trailing blanks ("" when blank).
  std::string userFieldCaption(int field) const;
};

// The names of the three data files.
inline constexpr std::array<const char*, 3> kDataFiles = {"COMPANY1.LDG", "MASTER1.LDG", "MASTER2.LDG"};

// Reads the company record of the data files in `folder` (found in any
// case of their names). Throws DataFolderError naming what is missing:
// the folder, a data file, or the company record.
CompanyInfo readCompany(const std::filesystem::path& folder);

}  // namespace tx::menu

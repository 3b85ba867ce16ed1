#pragma once
// Data sets for tests, the sample company and the benchmark: a company
// record and the asset records, built field by field by name and written
// as the three data files. Also readable from a small text description:
//
//   company name="ACME TOOL & DIE" lowest=00100 highest=00112 yearEndMonth=12
//   asset 00100 classification=A description="Office desk" acquisitionDate=123185 book1.cost=1234.56
//   asset 00103 propertyClass=L leaseAmount2=99.5
//   repeat 3 asset 00106 description="Chair {n}" acquisitionDate=1{n:2}86
//   zero 00105                      # a record of all zero bytes
//   truncate master2 4000           # cut MASTER2.LDG to 4000 bytes
//   records 12                      # write 12 records (default: highest - lowest + 1)
//
// Field names are those of records::assetFieldNames() and
// companyFieldNames(); "lowest" and "highest" stand for the asset-number
// fields of the company. Values: text and digit fields take the text as
// written (blank-padded, \xNN for any byte, \" for a quote inside quotes), singles and doubles a decimal
// number, integers a whole number; "hex:..." gives the bytes themselves.
// A described asset starts with every text field blank and every number 0
// and gets its asset number (both copies) unless set; a line for an asset
// already described sets more of its fields.
//
// "repeat COUNT asset FIRST ..." describes COUNT assets numbered from FIRST
// on, alike but for the values that hold {n}: the repetition's number,
// counted from 1 ({n+K} and {n-K} add or take K, {n:W} pads the number with
// zeros to W digits). Above: assets 00106 to 00108, "Chair 1" acquired
// 10186 to "Chair 3" acquired 10386.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/records.h"

namespace tx::data {

// Sets a field of a record from its written form (see above). Throws
// std::invalid_argument for a value the field cannot take.
void setField(std::span<std::uint8_t> record, const records::Field& field, std::string_view value);

class DataSet {
 public:
  DataSet();  // a converted company with no assets

  records::CompanyRecord company;
  // Asset records by asset number; records between them are all zero bytes.
  std::map<long, records::AssetRecords> assets;
  // Byte lengths to cut the files to, if any.
  std::optional<std::uint64_t> master1Bytes, master2Bytes;
  // How many records the master files hold; by default highest - lowest + 1.
  std::optional<long> recordCount;

  void setCompany(std::string_view name, std::string_view value);
  records::AssetRecords& asset(long number);  // created blank, with its asset number
  void setAsset(long number, std::string_view name, std::string_view value);

  long lowest() const;
  long highest() const;
  // Writes COMPANY1.LDG, MASTER1.LDG and MASTER2.LDG into `dir`.
  void write(const std::filesystem::path& dir) const;

  // Reads a description (see above). Throws std::invalid_argument naming the
  // line of anything it does not understand.
  static DataSet parse(std::string_view description);
};

// "00100": an asset number as the data files hold it.
std::string assetNumberText(long number);

}  // namespace tx::data

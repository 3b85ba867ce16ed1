/*
 * Turns a line-based text description into a company record and a map of asset records, and writes
 * them as three binary files. DataSet::parse splits each line into words and hands the name=value
 * pairs to setCompany or setAsset, which look the name up in a field table and let setField encode
 * the value in place. A repeat line takes the same path once per asset, after its numbers are
 * filled in. File positions are worked out in write, from the company's lowest number at that
 * time, so company and asset lines may come in either order.
 */
#include "tools/data_set.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "frame/mbf.h"

namespace tx::data {

namespace {

using records::Encoding;
using records::Field;

const Field* findField(std::span<const records::NamedField> fields, std::string_view name) {
  for (const auto& named : fields)
    if (named.name == name) return &named.field;
  return nullptr;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument(std::string("not a hex digit: ") + c);
}

std::string hexBytes(std::string_view hex) {
  if (hex.size() % 2 != 0) throw std::invalid_argument("odd number of hex digits");
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2)
    bytes += static_cast<char>(hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1]));
  return bytes;
}

// "\xNN" escapes stand for any byte; "\\" for a backslash.
std::string unescape(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two characters after the \x; with fewer, the backslash is copied as it stands. Two
    // characters that are not hex digits throw from hexDigit.
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      bytes += hexBytes(text.substr(i + 2, 2));
      i += 3;
    } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      ++i;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

long double decimal(std::string_view text) {
  long double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what rejects 12x.
  // Leading blanks and a plus sign are refused too.
  if (error != std::errc{} || end != text.data() + text.size())
    throw std::invalid_argument("not a number: '" + std::string(text) + "'");
  return value;
}

// Reads base 10 whatever the leading zeros, so 00100 is 100. Empty text and values too large for a
// long throw.
long wholeNumber(std::string_view text) {
  long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size())
    throw std::invalid_argument("not a whole number: '" + std::string(text) + "'");
  return value;
}

// Splits a description line into words; a double-quoted part keeps its
// blanks and may hold \" for a quote.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> result;
  std::string word;
  // any records that a word has begun, even an empty one, so "" yields an empty word while a run
  // of blanks yields none. Quotes may open inside a word: name="A B" comes out as the single word
  // name=A B.
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Other backslashes stay in the word, because setField resolves the remaining escapes later.
    if (quoted && c == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
      word += '"';  // \" is a quote inside a quoted value
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) result.push_back(word);
      word.clear();
      any = false;
    } else if (!quoted && c == '#') {
      break;
    } else {
      word += c;
      any = true;
    }
  }
  if (quoted) throw std::invalid_argument("unbalanced quote");
  if (any) result.push_back(word);
  return result;
}

// A value of a repeated asset: each {n} becomes the repetition's number,
// counted from 1; {n+K} and {n-K} add or take K; {n:W} (also {n+K:W}) pads
// the number with zeros to W digits.
std::string repetitionValue(std::string_view value, long n) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '{') {
      out += value[i];
      continue;
    }
    const std::size_t close = value.find('}', i);
    // A literal brace in a repeated text field can be given as \x7B, which setField decodes after
    // this step.
    if (close == std::string_view::npos || value.substr(i, 2) != "{n")
      throw std::invalid_argument("a '{' in a repeated value begins {n}, {n+K} or {n:W}: '" + std::string(value) + "'");
    std::string_view field = value.substr(i + 2, close - i - 2);
    int width = 0;
    // The width is split off first, so what remains is empty or a signed offset: {n+9:2} leaves
    // width 2 and +9.
    if (const std::size_t colon = field.find(':'); colon != std::string_view::npos) {
      width = static_cast<int>(wholeNumber(field.substr(colon + 1)));
      if (width < 1 || width > 9)
        throw std::invalid_argument("a width of 1 to 9 digits, not '" + std::string(field) + "'");
      field = field.substr(0, colon);
    }
    long number = n;
    if (!field.empty()) {
      if (field[0] != '+' && field[0] != '-')
        throw std::invalid_argument("{n+K} or {n-K}, not '" + std::string(field) + "'");
      const long offset = wholeNumber(field.substr(1));
      number += field[0] == '+' ? offset : -offset;
    }
    char text[32];
    // Width 0 means no padding. For n = 1, {n+9:3} prints 010; a number longer than its width
    // keeps all its digits.
    std::snprintf(text, sizeof text, "%0*ld", width, number);
    out += text;
    i = close;
  }
  return out;
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string cut(std::string bytes, const std::optional<std::uint64_t>& length) {
  // Only shortens: a length at or beyond the present size changes nothing. The cut may fall inside
  // a record.
  if (length && *length < bytes.size()) bytes.resize(static_cast<std::size_t>(*length));
  return bytes;
}

}  // namespace

std::string assetNumberText(long number) {
  char text[16];
  std::snprintf(text, sizeof text, "%05ld", number);
  return text;
}

// Builds the field's bytes in full before touching the record, so a refused value leaves the
// record as it was. The record must reach at least to the end of the field.
void setField(std::span<std::uint8_t> record, const Field& field, std::string_view value) {
  std::uint8_t* at = record.data() + field.offset;
  std::string bytes;
  // Tested before the encoding, so hex values bypass escapes and range checks and need exactly two
  // digits for each byte of the field.
  if (value.starts_with("hex:")) {
    bytes = hexBytes(value.substr(4));
    if (bytes.size() != field.width) throw std::invalid_argument("hex value of the wrong width");
  } else {
    switch (field.encoding) {
      case Encoding::Text:
      case Encoding::Digits:
        bytes = unescape(value);
        // Measured after unescaping, so \x41 counts as one byte.
        if (bytes.size() > field.width) throw std::invalid_argument("'" + std::string(value) + "' is too long");
        bytes.resize(field.width, ' ');
        break;
      case Encoding::Single: {
        auto mbf = mbf::encodeSingle(decimal(value));
        bytes.assign(mbf.begin(), mbf.end());
        break;
      }
      case Encoding::Double: {
        auto mbf = mbf::encodeDouble(decimal(value));
        bytes.assign(mbf.begin(), mbf.end());
        break;
      }
      case Encoding::Integer: {
        long number = wholeNumber(value);
        // Checked before the cast, which would otherwise wrap 40000 to -25536.
        if (number < -32768 || number > 32767) throw std::invalid_argument("integer out of range");
        auto two = mbf::encodeInteger(static_cast<std::int16_t>(number));
        bytes.assign(two.begin(), two.end());
        break;
      }
    }
  }
  std::copy(bytes.begin(), bytes.end(), at);
}

// The blanks go in first, because setCompany then overwrites just the named field; fields not set
// here stay blank. The range 1 to 1 makes room for one record by default.
DataSet::DataSet() {
  std::fill(company.bytes.begin(), company.bytes.end(), ' ');
  setCompany("name", "TEST COMPANY");
  setCompany("lowest", "00001");
  setCompany("highest", "00001");
  setCompany("yearEndMonth", "12");
  setCompany("conversionFlag", "Y");
  setCompany("wholeDollarFlag", "N");
}

void DataSet::setCompany(std::string_view name, std::string_view value) {
  if (name == "lowest") name = "lowestAssetNumber";
  if (name == "highest") name = "highestAssetNumber";
  const Field* field = findField(records::companyFieldNames(), name);
  if (field == nullptr) throw std::invalid_argument("no company field '" + std::string(name) + "'");
  setField(company.bytes, *field, value);
}

records::AssetRecords& DataSet::asset(long number) {
  // An existing entry is left alone, so later lines add to it. That includes an entry made by a
  // zero line, which gets neither blanks nor an asset number here.
  auto [it, created] = assets.try_emplace(number);
  if (created) {
    // As the data-entry programs leave it: text blank, numbers zero.
    for (const auto& named : records::assetFieldNames()) {
      if (named.field.encoding != Encoding::Text && named.field.encoding != Encoding::Digits) continue;
      auto bytes = it->second.bytes(named.field.record);
      std::fill_n(bytes.begin() + named.field.offset, named.field.width, ' ');
    }
    setField(it->second.master1, records::master1::assetNumber, assetNumberText(number));
    setField(it->second.master2, records::master2::assetNumberCopy, assetNumberText(number));
  }
  return it->second;
}

// The name is looked up before asset() runs, so an unknown name creates no asset. field->record
// selects which of the two records is changed. Setting an asset number field alters the stored
// text but not the map key, and write places records by key.
void DataSet::setAsset(long number, std::string_view name, std::string_view value) {
  const Field* field = findField(records::assetFieldNames(), name);
  if (field == nullptr) throw std::invalid_argument("no asset field '" + std::string(name) + "'");
  records::AssetRecords& records = asset(number);
  setField(records.bytes(field->record), *field, value);
}

long DataSet::lowest() const {
  return static_cast<long>(records::fieldNumber(company.bytes, records::company::lowestAssetNumber));
}
long DataSet::highest() const {
  return static_cast<long>(records::fieldNumber(company.bytes, records::company::highestAssetNumber));
}

void DataSet::write(const std::filesystem::path& dir) const {
  std::filesystem::create_directories(dir);
  writeBytes(dir / "COMPANY1.LDG", std::string(company.bytes.begin(), company.bytes.end()));
  // A range of 100 to 104 gives 5 records; a highest number below the lowest gives no fewer than
  // 0, and so empty master files.
  const long count = std::max(0L, recordCount.value_or(highest() - lowest() + 1));
  std::string master1(static_cast<std::size_t>(count) * records::kMaster1Length, '\0');
  std::string master2(static_cast<std::size_t>(count) * records::kMaster2Length, '\0');
  for (const auto& [number, records] : assets) {
    // The slot comes from the map key: with lowest 100, asset 103 starts at 3 * kMaster1Length.
    // Slots without an asset keep their zero bytes.
    const long index = number - lowest();
    if (index < 0 || index >= count) continue;  // outside the company's range: not on file
    std::copy(records.master1.begin(), records.master1.end(),
              master1.begin() + index * static_cast<long>(records::kMaster1Length));
    std::copy(records.master2.begin(), records.master2.end(),
              master2.begin() + index * static_cast<long>(records::kMaster2Length));
  }
  writeBytes(dir / "MASTER1.LDG", cut(std::move(master1), master1Bytes));
  writeBytes(dir / "MASTER2.LDG", cut(std::move(master2), master2Bytes));
}

DataSet DataSet::parse(std::string_view description) {
  DataSet set;
  int lineNumber = 0;
  while (!description.empty()) {
    // Blank and remark lines count too, so the number in an error matches the description's text.
    ++lineNumber;
    std::size_t end = description.find('\n');
    std::string_view line = description.substr(0, end);
    description = end == std::string_view::npos ? std::string_view{} : description.substr(end + 1);
    try {
      std::vector<std::string> parts = words(line);
      if (parts.empty()) continue;
      // Splits at the first =, so a value may hold more of them. The parameter set hides the
      // DataSet of that name: in this lambda it is the function that receives each name and value.
      auto assignments = [&](std::size_t from, auto&& set) {
        for (std::size_t i = from; i < parts.size(); ++i) {
          std::size_t equals = parts[i].find('=');
          if (equals == std::string::npos) throw std::invalid_argument("expected name=value, got '" + parts[i] + "'");
          set(std::string_view(parts[i]).substr(0, equals), std::string_view(parts[i]).substr(equals + 1));
        }
      };
      if (parts[0] == "company") {
        assignments(1, [&](std::string_view name, std::string_view value) { set.setCompany(name, value); });
      } else if (parts[0] == "asset" && parts.size() >= 2) {
        const long number = wholeNumber(parts[1]);
        set.asset(number);
        assignments(2, [&](std::string_view name, std::string_view value) { set.setAsset(number, name, value); });
      } else if (parts[0] == "repeat" && parts.size() >= 4 && parts[2] == "asset") {
        const long count = wholeNumber(parts[1]), first = wholeNumber(parts[3]);
        if (count < 1 || count > 99999) throw std::invalid_argument("repeat 1 to 99999 times");
        // n starts at 1, hence first + n - 1: for repeat 3 asset 00106 the last asset is 106 + 3 -
        // 1 = 108. Placeholders are expanded in values, while field names are taken as written.
        for (long n = 1; n <= count; ++n) {
          set.asset(first + n - 1);
          assignments(4, [&](std::string_view name, std::string_view value) {
            set.setAsset(first + n - 1, name, repetitionValue(value, n));
          });
        }
      } else if (parts[0] == "zero" && parts.size() == 2) {
        // Replaces the whole entry, so fields set by an earlier line are lost.
        set.assets[wholeNumber(parts[1])] = records::AssetRecords{};
      } else if (parts[0] == "records" && parts.size() == 2) {
        set.recordCount = wholeNumber(parts[1]);
      } else if (parts[0] == "truncate" && parts.size() == 3 && (parts[1] == "master1" || parts[1] == "master2")) {
        (parts[1] == "master1" ? set.master1Bytes : set.master2Bytes) =
            static_cast<std::uint64_t>(wholeNumber(parts[2]));
      } else {
        throw std::invalid_argument("unknown line");
      }
    } catch (const std::invalid_argument& e) {
      // Keeps the exception type and puts the line number in front; exceptions of other types pass
      // through unchanged.
      throw std::invalid_argument("data set line " + std::to_string(lineNumber) + ": " + e.what());
    }
  }
  return set;
}

}  // namespace tx::data

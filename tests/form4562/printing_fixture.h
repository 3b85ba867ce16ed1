#pragma once
// The printed pages of the form report in unit tests: the printer channel
// on a scratch file, a data set whose assets a test puts on the line lists
// (each entry keeps what the pass would keep of the asset), and the totals a
// test fills by hand. The page-start control string is "<P>"; tax year 86, a
// calendar year (8601 to 8612) unless a test sets another window before it
// puts assets on lists; an asset's record number is its asset number.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "form4562/asset_values.h"
#include "form4562/form_data.h"
#include "form4562/form_layout.h"
#include "frame/printer_channel.h"
#include "tests/support/scripted_module.h"
#include "tools/data_set.h"

namespace tx::form4562::test {

// The amount mask the company record chooses by its whole-dollar flag.
enum class AmountMask { Cents, WholeDollars };
inline constexpr AmountMask kCents = AmountMask::Cents;
inline constexpr AmountMask kWholeDollars = AmountMask::WholeDollars;

inline std::string pageStartBlock() {
  return tx::test::ParameterBlockBuilder::standard().set("pageStart", "<P>").text();
}

struct PrintingFixture {
  // `assets` describes the asset lines of a data set (tools/data_set.h).
  explicit PrintingFixture(std::string_view assets, AmountMask mask = kCents)
      : dataSet(data::DataSet::parse("company name=\"ACME TOOL & DIE\" lowest=00001 highest=00099 wholeDollarFlag=" +
                                     std::string(mask == kWholeDollars ? "Y" : "N") + "\n" + std::string(assets))),
        scripted(dir, "", pageStartBlock()),
        module(withCompany(*scripted.module, dataSet)),
        printer(module),
        out(printer),
        lines(1 << 20) {
    sequence.taxYear = "86";
    sequence.business = "Manufacturing";
    sequence.identifyingNumber = "12-3456789";
  }

  // The module with the company record of the data set, as start-up reads it.
  static Module& withCompany(Module& module, const data::DataSet& dataSet) {
    module.keepCompanyRecord(dataSet.company);
    return module;
  }
  // Asset `number` of the data set goes on `list` as the line assignment
  // puts it there.
  void put(LineList& list, long number) const {
    list.append(number, assetValues(dataSet.assets.at(number), number).keptFor(window));
  }
  void put(LineList& list, long first, long last) const {
    for (long number = first; number <= last; ++number) put(list, number);
  }
  // The run's data from the lines as they stand.
  FormData data() const { return formData(lines, sequence, dataSet.company.text(records::company::name)); }
  // What is on paper once the printout has ended.
  std::string printed() {
    printer.finish();
    return std::filesystem::exists(dir / "printer.out") ? tx::test::readFile(dir / "printer.out") : "";
  }

  tx::test::TempDir dir;
  data::DataSet dataSet;
  tx::test::ScriptedModule scripted;
  Module& module;
  PrinterChannel printer;
  FormLayout out;
  SequenceFile sequence;
  FormLines lines;
  TaxYearWindow window{8601, 8612};
};

// A printed line laid out by hand: pieces at columns, then CR LF.
class Line {
 public:
  Line& at(int column, std::string_view text) {
    if (text_.size() >= static_cast<std::size_t>(column)) throw std::logic_error("pieces out of order");
    text_.resize(static_cast<std::size_t>(column - 1), ' ');
    text_ += text;
    return *this;
  }
  operator std::string() const { return text_ + "\r\n"; }
  friend std::string operator+(const Line& a, const Line& b) { return std::string(a) + std::string(b); }
  friend std::string operator+(const std::string& a, const Line& b) { return a + std::string(b); }
  friend std::string operator+(const Line& a, const std::string& b) { return std::string(a) + b; }
  // The line as far as it goes, not ended.
  const std::string& open() const { return text_; }

 private:
  std::string text_;
};

inline Line at(int column, std::string_view text) { return Line().at(column, text); }
inline std::string line(std::string_view text = "") { return std::string(text) + "\r\n"; }
// A 16-column amount field: the masked text right-aligned.
inline std::string field(std::string_view text, std::size_t width = 16) {
  return std::string(width - text.size(), ' ') + std::string(text);
}

// The printed bytes cut into lines, each with its CR LF.
inline std::vector<std::string> printedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end = 0; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end + 2 - start));
  return lines;
}

}  // namespace tx::form4562::test

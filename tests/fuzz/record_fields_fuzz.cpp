// Every field of the company and both master records decoded from any
// bytes, and every number form of the values: no read out of range, no
// undefined behaviour, the MBF forms survive a round trip, the fast
// paths write what the general ones write, and so do the export's two
// line writers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "export/export_line.h"
#include "export/stored_number_form.h"
#include "frame/exact_value.h"
#include "frame/mbf.h"
#include "frame/number_forms.h"
#include "frame/records.h"

namespace {

void useNumber(long double value, tx::Precision precision) {
  tx::numberText(value, precision);
  tx::writtenNumber(value, precision);
  // The masks' fast path writes what their general path writes.
  for (const std::string_view mask : {"$$###,###,###.##", "$$##,###,###,###", "##,###"}) {
    if (tx::formatUsing(mask, value) != tx::detail::formatUsingExact(mask, std::span(&value, 1))) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tx::records::CompanyRecord company;
  tx::records::AssetRecords asset;
  std::copy_n(data, std::min(size, company.bytes.size()), company.bytes.begin());
  std::copy_n(data, std::min(size, asset.master1.size()), asset.master1.begin());
  if (size > asset.master1.size())
    std::copy_n(data + asset.master1.size(), std::min(size - asset.master1.size(), asset.master2.size()),
                asset.master2.begin());
  for (const auto& named : tx::records::companyFieldNames()) {
    company.text(named.field);
    useNumber(company.number(named.field), tx::Precision::Double);
  }
  const long count = company.assetRecordCount();
  if (count > tx::records::kMaxAssetRecords) std::abort();
  const tx::records::AssetView view(asset);
  for (const auto& named : tx::records::assetFieldNames()) {
    view.text(named.field);
    useNumber(view.number(named.field), tx::Precision::Double);
  }
  // Both export line writers write the same line.
  using tx::export_::LineWriter;
  if (tx::export_::lineWriterAvailable(LineWriter::Vector)) {
    char scalar[tx::export_::kExportLineRoom], vector[tx::export_::kExportLineRoom];
    const std::string_view line(scalar, tx::export_::writeExportLine(scalar, view, LineWriter::Scalar));
    if (line != std::string_view(vector, tx::export_::writeExportLine(vector, view, LineWriter::Vector))) std::abort();
  }
  if (size >= 8) {
    const long double single = tx::mbf::decodeSingle(data);
    const long double dbl = tx::mbf::decodeDouble(data);
    useNumber(single, tx::Precision::Single);
    useNumber(dbl, tx::Precision::Double);
    if (tx::mbf::decodeSingle(tx::mbf::encodeSingle(single).data()) != single) std::abort();
    if (tx::mbf::decodeDouble(tx::mbf::encodeDouble(dbl).data()) != dbl) std::abort();
    // The export's fast forms of the stored bytes give what the general form gives.
    char out[tx::export_::kExportNumberRoom];
    const auto same = [&](char* end, const std::string& general) {
      if (std::string_view(out, static_cast<std::size_t>(end - out)) != general) std::abort();
    };
    same(tx::export_::writeStoredNumber<tx::Precision::Single>(out, data),
         tx::writtenNumber(single, tx::Precision::Single));
    same(tx::export_::writeStoredNumber<tx::Precision::Double>(out, data),
         tx::writtenNumber(dbl, tx::Precision::Double));
    // The exact values of the stored forms and their difference are those of the long doubles.
    const tx::ExactValue exact = tx::ExactValue::ofStoredDouble(data);
    if (!(exact == tx::ExactValue(dbl))) std::abort();
    const auto asSingle = static_cast<float>(single);
    if (!(tx::difference(exact, tx::ExactValue::ofSingle(asSingle)) == tx::ExactValue(dbl - asSingle))) std::abort();
    const std::int16_t integer = tx::mbf::decodeInteger(data);
    same(tx::export_::writeIntegerNumber(out, integer), tx::writtenNumber(integer));
  }
  return 0;
}

#include "export/export_line.h"

#include <utility>

#include "export/export_item.h"
#include "export/line_writers.h"

namespace tx::export_ {

namespace {

using line_items::writeItem;

// Items are written into a buffer known to be large enough: the standard
// line needs well under kExportLineRoom bytes, whatever the records hold
// (40 texts of at most 25 bytes, 63 numbers of at most kExportNumberRoom,
// each with its comma).
static_assert(40 * 28 + 63 * (kExportNumberRoom + 1) + 1 < kExportLineRoom);

// Flattened: the number forms too are written in place at each item, so
// that the work of neighbouring items overlaps.
template <const auto& line, std::size_t... I>
[[gnu::flatten]] char* writeItems(char* out, records::AssetView asset, std::index_sequence<I...>) {
  const std::uint8_t* const records[2] = {asset.master1(), asset.master2()};
  ((out = writeItem<line[I]>(out, records)), ...);
  return out;
}

template <const auto& line>
char* writeItems(char* out, records::AssetView asset) {
  return writeItems<line>(out, asset, std::make_index_sequence<line.size()>());
}

}  // namespace

char* writeScalarLineItems(char* out, records::AssetView asset) {
  return line_items::isShortLine(asset) ? writeItems<line_items::kShort>(out, asset)
                                        : writeItems<line_items::kStandard>(out, asset);
}

bool lineWriterAvailable(LineWriter writer) {
#if TX_VECTOR_LINES
  if (writer == LineWriter::Vector) return vectorLinesAvailable();
#endif
  return writer == LineWriter::Scalar;
}

char* writeExportLine(char* out, records::AssetView asset, [[maybe_unused]] LineWriter writer) {
#if TX_VECTOR_LINES
  char* end = writer == LineWriter::Vector ? writeVectorLineItems(out, asset) : writeScalarLineItems(out, asset);
#else
  char* end = writeScalarLineItems(out, asset);  // the only writer here
#endif
  end[-1] = '\r';  // in place of the comma after the last item
  *end++ = '\n';
  return end;
}

char* writeExportLine(char* out, records::AssetView asset) {
  static const LineWriter fastest = lineWriterAvailable(LineWriter::Vector) ? LineWriter::Vector : LineWriter::Scalar;
  return writeExportLine(out, asset, fastest);
}

}  // namespace tx::export_

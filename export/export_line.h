#pragma once
// One line of "master.asc" per asset: the raw field contents of its two
// master records, text items in quotes at full width (nothing escaped),
// numbers in the export number form, items separated by commas, CR LF.
// Leased property (class "L") gets the 27-item short line, every other
// asset the 103-item standard line.
#include <cstddef>

#include "frame/records.h"

namespace tx::export_ {

// Room for any export line, whatever the records hold.
inline constexpr std::size_t kExportLineRoom = 8192;

// The two writers of a line, which write the same bytes: the scalar one
// runs everywhere; the vector one, faster, where the processor has the
// instructions it uses.
enum class LineWriter { Scalar, Vector };
bool lineWriterAvailable(LineWriter writer);

// Writes the asset's line at `out`, which has room for kExportLineRoom
// bytes, and returns its end. On the standard line an amount D below 1 is
// written as 0. The writer named must be available; without one named, the
// fastest available writes the line.
char* writeExportLine(char* out, records::AssetView asset, LineWriter writer);
char* writeExportLine(char* out, records::AssetView asset);

}  // namespace tx::export_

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

// Writes the asset's line at `out`, which has room for kExportLineRoom
// bytes, and returns its end. On the standard line an amount D below 1 is
// written as 0.
char* writeExportLine(char* out, records::AssetView asset);

}  // namespace tx::export_

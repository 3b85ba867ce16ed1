#pragma once
// The two writers of an export line's items (each item with its comma),
// which write the same bytes at `out` (room for kExportLineRoom bytes) and
// return their end: the scalar writer, and the vector writer for
// processors that have the instructions it uses.
#include "frame/records.h"

#if !defined(TX_VECTOR_LINES)  // settable from outside to build without the vector writer
#if defined(__x86_64__) && defined(__GNUC__)
#define TX_VECTOR_LINES 1
#else
#define TX_VECTOR_LINES 0
#endif
#endif

namespace tx::export_ {

char* writeScalarLineItems(char* out, records::AssetView asset);

#if TX_VECTOR_LINES
// x86-64 with AVX-512: whether this processor has it.
bool vectorLinesAvailable();
// Only where vectorLinesAvailable(). A line with few numbers other than
// zero goes to the scalar writer; vectorWriterConverts tells which.
char* writeVectorLineItems(char* out, records::AssetView asset);
bool vectorWriterConverts(records::AssetView asset);
#endif

}  // namespace tx::export_

#pragma once
// The paper a PDF printout is laid out on: Letter or A4, landscape.
#include <optional>
#include <string_view>

namespace tx::host {

enum class PdfPaper { Letter, A4 };

// "Letter" or "A4", in any case; nothing for another name.
std::optional<PdfPaper> pdfPaperNamed(std::string_view name);
// The name the PDF printer program takes on its command line.
std::string_view pdfPaperName(PdfPaper paper);

}  // namespace tx::host

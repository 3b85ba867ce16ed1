/*
 * Maps paper names to PdfPaper values and back, ignoring case on the way in.
 */
#include "host/pdf_paper.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tx::host {

std::optional<PdfPaper> pdfPaperNamed(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "letter") return PdfPaper::Letter;
  if (lower == "a4") return PdfPaper::A4;
  return std::nullopt;
}

// The names are lower case; pdfPaperNamed reads either one back to the same value.
std::string_view pdfPaperName(PdfPaper paper) { return paper == PdfPaper::A4 ? "a4" : "letter"; }

}  // namespace tx::host

/*
 * Draws a printer stream as a PDF document with cairo. The page reader calls character and
 * endPage; characters are collected in `line_` until the line changes or the page ends, and
 * showLine then draws them in one call. Cairo passes the PDF bytes to gather, which adds them to
 * `gathered_`, and writeGathered moves them to the file. The document is complete only after
 * close, which ends the last page and has cairo write its tail.
 */
#include "host/pdf_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <string>

#include "host/cp437.h"
#include "host/error_codes.h"
#include "host/io_error.h"

namespace tx::host {

namespace {

// Landscape pages in points, with a quarter-inch margin all round.
struct PaperSize {
  double width;
  double height;
};
constexpr PaperSize kLetter{11 * 72, 8.5 * 72};
constexpr PaperSize kA4{297 / 25.4 * 72, 210 / 25.4 * 72};
constexpr double kMargin = 18;

// On Letter, 132 columns of DejaVu Sans Mono fill the width at 8.5 points;
// on other paper the type is scaled by what the columns and lines have room for.
constexpr double kLetterFontSize = 8.5;
// On Letter a column is (792 - 36) / 132, about 5.73 points, and a line (612 - 36) / 66, about
// 8.73 points.
constexpr double columnWidth(PaperSize paper) { return (paper.width - 2 * kMargin) / PageReader::kColumns; }
constexpr double linePitch(PaperSize paper) { return (paper.height - 2 * kMargin) / PageReader::kLinesPerPage; }

// The document goes out in blocks of at least this size, pages whole.
constexpr std::size_t kWriteBytes = 64 * 1024;

// Only appends to memory, so cairo sees no write error; those are kept in `writeFailed_`.
cairo_status_t gather(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PdfPrinter::PdfPrinter(FileHandle output, PdfPaper paper) : file_(std::move(output)) {
  const PaperSize size = paper == PdfPaper::A4 ? kA4 : kLetter;
  margin_ = kMargin;
  columnWidth_ = columnWidth(size);
  linePitch_ = linePitch(size);
  // The tighter direction decides. A4 is wider but lower than Letter: columns give about 1.07,
  // lines about 0.97, so the type is about 8.25 points.
  const double scale = std::min(columnWidth_ / columnWidth(kLetter), linePitch_ / linePitch(kLetter));
  // Cairo keeps the address of `gathered_` until the surface is finished, so this object must stay
  // where it is in memory.
  surface_ = cairo_pdf_surface_create_for_stream(gather, &gathered_, size.width, size.height);
  cairo_ = cairo_create(surface_);
  if (cairo_status(cairo_) != CAIRO_STATUS_SUCCESS) {
    // The destructor does not run when a constructor throws, so the cairo objects are released
    // here.
    close();
    throw IoError(printerErrorCode(ENOMEM), "PDF document");
  }
  cairo_select_font_face(cairo_, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cairo_, kLetterFontSize * scale);
  cairo_set_source_rgb(cairo_, 0, 0, 0);
}

PdfPrinter::~PdfPrinter() { close(); }

const PdfPrinter::Glyph& PdfPrinter::glyph(unsigned char byte) {
  Glyph& entry = glyphs_[byte];
  if (entry.known) return entry;
  // Set before the lookup, so a byte without a glyph is not looked up again. Cached indexes hold
  // for the one font chosen in the constructor.
  entry.known = true;
  appendUtf8(entry.utf8, byte);
  cairo_glyph_t* found = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cairo_), 0, 0, entry.utf8.c_str(),
                                       static_cast<int>(entry.utf8.size()), &found, &count, nullptr, nullptr,
                                       nullptr) == CAIRO_STATUS_SUCCESS &&
      count > 0)
    entry.index = found[0].index;
  cairo_glyph_free(found);
  return entry;
}

void PdfPrinter::character(int line, int column, unsigned char byte) {
  if (line != line_.number) showLine();
  line_.number = line;
  line_.x.push_back(margin_ + column * columnWidth_);
  line_.characters.push_back(byte);
}

void PdfPrinter::showLine() {
  if (line_.characters.empty()) return;
  const double baseline = margin_ + (line_.number + 1) * linePitch_ - linePitch_ * 0.25;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  std::string text;
  glyphs.reserve(line_.characters.size());
  clusters.reserve(line_.characters.size());
  for (std::size_t i = 0; i < line_.characters.size(); ++i) {
    const Glyph& shown = glyph(line_.characters[i]);
    glyphs.push_back({shown.index, line_.x[i], baseline});
    // Each cluster ties the UTF-8 bytes of one character to one glyph, which keeps the text in the
    // PDF searchable. The clusters together must cover all of `text` and all glyphs.
    clusters.push_back({static_cast<int>(shown.utf8.size()), 1});
    text += shown.utf8;
  }
  cairo_show_text_glyphs(cairo_, text.data(), static_cast<int>(text.size()), glyphs.data(),
                         static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                         static_cast<cairo_text_cluster_flags_t>(0));
  line_.x.clear();
  line_.characters.clear();
  line_.number = -1;
}

void PdfPrinter::endPage() {
  // The last line is still pending; drawn after cairo_show_page it would land on the next page.
  showLine();
  cairo_show_page(cairo_);
  if (gathered_.size() >= kWriteBytes) writeGathered();
}

bool PdfPrinter::writeGathered() {
  // After one failure nothing more is written, but the buffer is still emptied so that it does not
  // grow with the document.
  if (!writeFailed_ && writeAll(file_.fd(), gathered_).error != 0) writeFailed_ = true;
  gathered_.clear();
  return !writeFailed_;
}

bool PdfPrinter::close() noexcept {
  bool written = true;
  if (cairo_ != nullptr) {
    // May still draw the last page, so it needs `cairo_` alive.
    reader_.end();
    cairo_destroy(cairo_);
    cairo_ = nullptr;
  }
  if (surface_ != nullptr) {
    // Finishing sends the rest of the PDF through gather, so the last writeGathered has to follow
    // it. A second close finds both pointers null and returns true.
    cairo_surface_finish(surface_);
    written = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && writeGathered();
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
  }
  file_.close();
  return written;
}

}  // namespace tx::host

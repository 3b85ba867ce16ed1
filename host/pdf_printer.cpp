#include "host/pdf_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "host/cp437.h"
#include "host/error_codes.h"
#include "host/io_error.h"

namespace tx::host {

namespace {

// Landscape Letter in points, with a quarter-inch margin all round.
constexpr double kPageWidth = 11 * 72;
constexpr double kPageHeight = 8.5 * 72;
constexpr double kMargin = 18;
constexpr double kLinePitch = (kPageHeight - 2 * kMargin) / PdfPrinter::kLinesPerPage;
constexpr double kFontSize = 8.5;  // 132 columns of DejaVu Sans Mono fit the width at this size

constexpr unsigned char kEsc = 27;

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
  const int fd = *static_cast<const int*>(closure);
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return CAIRO_STATUS_WRITE_ERROR;
    data += n;
    length -= static_cast<unsigned int>(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PdfPrinter::PdfPrinter(FileHandle output) : file_(std::move(output)) {
  fd_ = file_.fd();
  surface_ = cairo_pdf_surface_create_for_stream(writeToFile, &fd_, kPageWidth, kPageHeight);
  cairo_ = cairo_create(surface_);
  if (cairo_status(cairo_) != CAIRO_STATUS_SUCCESS) {
    close();
    throw IoError(printerErrorCode(ENOMEM), "PDF document");
  }
  cairo_select_font_face(cairo_, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cairo_, kFontSize);
  cairo_set_source_rgb(cairo_, 0, 0, 0);
}

PdfPrinter::~PdfPrinter() { close(); }

void PdfPrinter::write(std::string_view bytes) {
  for (char byte : bytes) put(static_cast<unsigned char>(byte));
}

void PdfPrinter::put(unsigned char byte) {
  // Printer commands: ESC and one command byte; the parameterised kind
  // (ESC ( ..., ESC & ..., ESC * ...) runs up to its closing capital letter.
  if (control_ == Control::Command) {
    control_ = byte == '(' || byte == ')' || byte == '&' || byte == '*' ? Control::Parameters : Control::None;
    return;
  }
  if (control_ == Control::Parameters) {
    if ((byte >= 'A' && byte <= 'Z') || byte == '@') control_ = Control::None;
    return;
  }
  switch (byte) {
    case kEsc: control_ = Control::Command; return;
    case '\r': column_ = 0; return;
    case '\n': newLine(); return;
    case '\f': newPage(); return;
    default: break;
  }
  if (byte < 32 || byte == 127) return;  // other control bytes: condensed print and the like
  if (column_ < kColumns && byte != ' ') {
    std::string text;
    appendUtf8(text, byte);
    cairo_move_to(cairo_, kMargin + column_ * (kPageWidth - 2 * kMargin) / kColumns,
                  kMargin + (line_ + 1) * kLinePitch - kLinePitch * 0.25);
    cairo_show_text(cairo_, text.c_str());
    pageUsed_ = true;
  }
  ++column_;
}

void PdfPrinter::newLine() {
  if (++line_ >= kLinesPerPage) newPage();
}

void PdfPrinter::newPage() {
  cairo_show_page(cairo_);
  line_ = 0;
  column_ = 0;
  pageUsed_ = false;
}

bool PdfPrinter::close() noexcept {
  bool written = true;
  if (cairo_ != nullptr) {
    // A last page with nothing on it after a form feed is no page.
    if (pageUsed_) cairo_show_page(cairo_);
    cairo_destroy(cairo_);
    cairo_ = nullptr;
  }
  if (surface_ != nullptr) {
    cairo_surface_finish(surface_);
    written = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
  }
  file_.close();
  return written;
}

}  // namespace tx::host

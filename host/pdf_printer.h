#pragma once
// A printer that renders the printer stream as PDF pages: landscape Letter,
// 132 columns and 66 lines a page in a monospace font. CR returns to the
// first column, LF goes down a line, a form feed (or a 67th line) starts a
// new page; printer control sequences (ESC and its command) and other
// control bytes are left out; code page 437 characters show as Unicode.
#include <memory>
#include <string>
#include <string_view>

#include "host/file_handle.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace tx::host {

class PdfPrinter {
 public:
  // Writes the document to `output`. Throws IoError with a printer error code.
  explicit PdfPrinter(FileHandle output);
  ~PdfPrinter();
  PdfPrinter(const PdfPrinter&) = delete;
  PdfPrinter& operator=(const PdfPrinter&) = delete;

  void write(std::string_view bytes);
  // Completes the document; nothing more is written after it. False when
  // the document could not be written whole.
  bool close() noexcept;

  static constexpr int kColumns = 132;
  static constexpr int kLinesPerPage = 66;

 private:
  enum class Control { None, Command, Parameters };

  void put(unsigned char byte);
  void newLine();
  void newPage();

  FileHandle file_;
  int fd_ = -1;  // file_'s, for the writes cairo makes
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
  int line_ = 0;    // 0-based on the page
  int column_ = 0;  // 0-based
  bool pageUsed_ = false;
  Control control_ = Control::None;
};

}  // namespace tx::host

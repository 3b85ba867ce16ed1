#pragma once
// A printer that renders the printer stream as PDF pages: landscape Letter
// or A4, each page's 132 columns and 66 lines in a monospace font scaled to
// fit the paper. The stream is read as page_reader.h says; code page 437
// characters show as Unicode. Each character's glyph is looked up once, a
// line goes to the page in one call, and the document is written in large
// blocks.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/file_handle.h"
#include "host/page_reader.h"
#include "host/pdf_paper.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace tx::host {

class PdfPrinter : private PageReader::Pages {
 public:
  // Writes the document to `output`. Throws IoError with a printer error code.
  PdfPrinter(FileHandle output, PdfPaper paper);
  ~PdfPrinter() override;
  PdfPrinter(const PdfPrinter&) = delete;
  PdfPrinter& operator=(const PdfPrinter&) = delete;

  void write(std::string_view bytes) { reader_.read(bytes); }
  // Completes the document; nothing more is written after it. False when
  // the document could not be written whole.
  bool close() noexcept;

 private:
  // A character as the font shows it: its glyph and its text.
  struct Glyph {
    unsigned long index = 0;
    std::string utf8;
    bool known = false;
  };
  // The glyphs of the line in hand and the text they stand for, one
  // character (cluster) a glyph.
  struct Line {
    int number = -1;
    std::vector<double> x;
    std::vector<unsigned char> characters;
  };

  void character(int line, int column, unsigned char byte) override;
  void endPage() override;
  const Glyph& glyph(unsigned char byte);
  void showLine();
  // Writes what cairo gave so far; false once a write has failed.
  bool writeGathered();

  FileHandle file_;
  // cairo hands the document over a few bytes at a time: gathered here, it
  // is written in large blocks between pages and at the end.
  std::string gathered_;
  bool writeFailed_ = false;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
  double margin_ = 0;
  double columnWidth_ = 0;
  double linePitch_ = 0;
  std::array<Glyph, 256> glyphs_;
  Line line_;
  PageReader reader_{*this};
};

}  // namespace tx::host

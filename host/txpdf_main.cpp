// The PDF printer as a program of its own: the printer stream on standard
// input, the PDF document on standard output. The modules start it for a
// printer that names a .pdf file, so that only this program loads the
// rendering libraries.
//
//   txpdf [--paper letter|a4] [--finish PART DOCUMENT]
//
// With --finish, standard output is the new file PART beside DOCUMENT: once
// the document is complete it is renamed to DOCUMENT, so that a document is
// only ever replaced by a whole one; when it cannot be completed, PART is
// removed.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/pdf_printer.h"
#include "host/signals.h"

// fontconfig, which cairo asks for the font, keeps its configuration for
// the life of the process and frees it only in its own clean-up; the leak
// checker of a sanitizer build is not to count it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

struct Options {
  tx::host::PdfPaper paper = tx::host::PdfPaper::Letter;
  std::optional<std::string> part;
  std::optional<std::string> document;
};

Options readOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--paper" && i + 1 < argc) {
      const auto paper = tx::host::pdfPaperNamed(argv[++i]);
      if (!paper) throw std::invalid_argument(std::string("the paper is letter or a4, not '") + argv[i] + "'");
      options.paper = *paper;
    } else if (option == "--finish" && i + 2 < argc) {
      options.part = argv[++i];
      options.document = argv[++i];
    } else {
      throw std::invalid_argument("usage: txpdf [--paper letter|a4] [--finish PART DOCUMENT]");
    }
  }
  return options;
}

void render(const Options& options) {
  tx::host::PdfPrinter pdf{tx::host::FileHandle(::dup(STDOUT_FILENO)), options.paper};
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error("the printer stream could not be read");
    if (n == 0) break;
    pdf.write({buffer, static_cast<std::size_t>(n)});
  }
  if (!pdf.close()) throw std::runtime_error("the document could not be written whole");
  if (options.part) {
    if (::fsync(STDOUT_FILENO) != 0 || std::rename(options.part->c_str(), options.document->c_str()) != 0)
      throw std::runtime_error(*options.document + ": " + std::strerror(errno));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A stop of the module reaches its whole process group; the module closes
  // our input then, and the document is completed at its end.
  tx::host::ignoreStopSignals();
  Options options;
  try {
    options = readOptions(argc, argv);
    render(options);
  } catch (const std::exception& error) {
    if (options.part) std::remove(options.part->c_str());
    std::fprintf(stderr, "txpdf: %s\n", error.what());
    return 1;
  }
  return 0;
}

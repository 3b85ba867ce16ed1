// The PDF printer as a program of its own: the printer stream on standard
// input, the PDF document on standard output. The modules start it for a
// printer that names a .pdf file, so that only this program loads the
// rendering libraries.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>

#include "host/pdf_printer.h"

// fontconfig, which cairo asks for the font, keeps its configuration for
// the life of the process and frees it only in its own clean-up; the leak
// checker of a sanitizer build is not to count it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main() {
  // A stop of the module reaches its whole process group; the module closes
  // our input then, and the document is completed at its end.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, SIG_IGN);
  try {
    tx::host::PdfPrinter pdf{tx::host::FileHandle(::dup(STDOUT_FILENO))};
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw std::runtime_error("the printer stream could not be read");
      if (n == 0) break;
      pdf.write({buffer, static_cast<std::size_t>(n)});
    }
    if (!pdf.close()) throw std::runtime_error("the document could not be written whole");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "txpdf: %s\n", error.what());
    return 1;
  }
  return 0;
}

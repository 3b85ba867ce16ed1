#pragma once
// Where printer output goes: a file that is appended to (like paper in a
// printer) or a command whose standard input receives the bytes. The
// command is split on blanks and started directly, never through a shell.
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/files.h"
#include "host/pdf_printer.h"

namespace tx::host {

class PrinterSink {
 public:
  // `setting` is TX_PRINTER; without it the sink is "<DEVICE>.PRN" in the
  // working directory, named from the printer device of the parameter block
  // (letters and digits only, so a device name can never become a path).
  // Throws IoError with a printer error code.
  PrinterSink(const std::optional<std::string>& setting, std::string_view deviceName);
  ~PrinterSink();
  PrinterSink(const PrinterSink&) = delete;
  PrinterSink& operator=(const PrinterSink&) = delete;

  // Writes bytes[sent..] at once, advancing `sent` past every byte that
  // went out. Throws IoError with a printer error code; `sent` then tells
  // where a second try must start, so no byte is printed twice.
  void write(std::string_view bytes, std::size_t& sent);
  void close() noexcept;

  static std::string defaultFileName(std::string_view deviceName);

 private:
  FileHandle out_;
  pid_t child_ = -1;
  std::unique_ptr<PdfPrinter> pdf_;  // a .pdf file renders the stream as pages
};

}  // namespace tx::host

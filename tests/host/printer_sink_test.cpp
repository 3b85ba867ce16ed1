// Printer commands that end, fail or stall, and printers that cannot take
// bytes: each is a printer error code, never a printout lost in silence or
// a write that blocks for good.
#include "host/printer_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "host/io_error.h"
#include "tests/support/io_error_code.h"
#include "tests/support/temp_dir.h"

namespace tx::host {
namespace {

using namespace std::chrono_literals;
using test::readFile;
using test::TempDir;

void print(PrinterSink& sink, std::string_view bytes) {
  std::size_t sent = 0;
  sink.write(bytes, sent);
}

TEST(PrinterSink, ACommandThatEndsWithoutTakingThePrintoutIsADeviceFault) {
  for (const char* command : {"|false", "|true", "|dd bs=3 count=1 of=/dev/null status=none"}) {
    SCOPED_TRACE(command);
    PrinterSink sink(std::string(command), "LPT1:");
    // The command may end before the write gets to it: that write is a device
    // fault, and the print step's retry starts the command again. Retried as
    // the channel does, the line goes out at some start, and the end of the
    // printout is then a device fault whichever way each race went.
    int written = 25;
    for (int tries = 0; written == 25 && tries < 100; ++tries)
      written = test::ioErrorCode([&] { print(sink, "line 1\r\nline 2\r\n"); });
    ASSERT_EQ(written, 0);
    EXPECT_EQ(test::ioErrorCode([&] { sink.finish(); }), 25);
  }
}

TEST(PrinterSink, ACommandThatTakesItAllEndsThePrintout) {
  TempDir dir;
  PrinterSink sink("|cp /dev/stdin " + (dir / "paper").string(), "LPT1:");
  print(sink, "line 1\r\n");
  print(sink, "\f\r\n");
  EXPECT_EQ(test::ioErrorCode([&] { sink.finish(); }), 0);
  EXPECT_EQ(readFile(dir / "paper"), "line 1\r\n\f\r\n");
}

TEST(PrinterSink, ARetryStartsTheCommandAgainWithTheWholePrintout) {
  TempDir dir;
  // Fails the first time without reading; prints the second time.
  test::writeFile(dir / "print.sh", "if [ -e " + (dir / "tried").string() + " ]; then cat > " +
                                        (dir / "paper").string() + "; else touch " + (dir / "tried").string() +
                                        "; exit 3; fi\n");
  PrinterSink sink("|sh " + (dir / "print.sh").string(), "LPT1:");
  print(sink, "line 1\r\n");
  print(sink, "line 2\r\n");
  EXPECT_EQ(test::ioErrorCode([&] { sink.finish(); }), 25);
  EXPECT_EQ(test::ioErrorCode([&] { sink.finish(); }), 0);
  EXPECT_EQ(readFile(dir / "paper"), "line 1\r\nline 2\r\n");
}

TEST(PrinterSink, APrinterThatTakesNothingTimesOut) {
  PrinterSink sink(std::string("|sleep 0.5"), "LPT1:", 100ms);
  const std::string page(256 * 1024, 'x');  // more than a pipe holds
  std::size_t sent = 0;
  EXPECT_EQ(test::ioErrorCode([&] { sink.write(page, sent); }), 24);
  EXPECT_LT(sent, page.size());
}

TEST(PrinterSink, ANamedPipeWithNoReaderIsUnavailableAtOnce) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "lp").c_str(), 0644), 0);
  EXPECT_EQ(test::ioErrorCode([&] { PrinterSink sink((dir / "lp").string(), "LPT1:"); }), 68);
}

}  // namespace
}  // namespace tx::host

// The PDF printer, read back with pdftotext: lines and columns where the
// printer stream put them, a page per form feed and per 66 lines, printer
// control sequences left out, code page 437 as Unicode. The printer sink
// renders it with the PDF printer program beside the test program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/io_error.h"
#include "host/printer_sink.h"
#include "tests/support/temp_dir.h"

namespace tx::host {
namespace {

// The text of the document, pages ended by form feeds, as pdftotext lays it out.
std::string textOf(const std::filesystem::path& pdf) {
  const std::string command = "pdftotext -layout -enc UTF-8 '" + pdf.string() + "' - 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  return text;
}

void print(PrinterSink& sink, const std::string& bytes) {
  std::size_t sent = 0;
  sink.write(bytes, sent);
  EXPECT_EQ(sent, bytes.size());
}

TEST(PdfPrinter, ChosenForAPdfFileName) {
  EXPECT_TRUE(namesPdfFile("out/report.pdf"));
  EXPECT_TRUE(namesPdfFile("REPORT.PDF"));
  EXPECT_FALSE(namesPdfFile("report.pdf.txt"));
  EXPECT_FALSE(namesPdfFile("|lp -d office"));
  EXPECT_FALSE(namesPdfFile("pdf"));
}

TEST(PdfPrinter, RendersLinesColumnsAndPages) {
  test::TempDir dir;
  const std::filesystem::path pdf = dir / "report.pdf";
  {
    PrinterSink sink(pdf.string(), "LPT1:");
    print(sink, "\x1b(s12H\r\n");                      // a set-up string: a line with nothing to show
    print(sink, "FORM 4562\r\n");                      // line 2
    print(sink, "         Caf\x82 \xC9\xCD\xBB\r\n");  // column 10; é and ╔═╗ from code page 437
    print(sink, std::string(132, 'X') + "\r\n");       // a full 132-column line
    print(sink, "\f\r\n");                             // the form feed as a line of its own
    print(sink, "PAGE TWO\r\n");
    for (int line = 3; line <= 66; ++line) print(sink, "\r\n");  // fills page two
    print(sink, "PAGE THREE\r\n");
    sink.close();
  }
  const std::string text = textOf(pdf);
  // Page 1, then a form feed; page 2 begins with the empty line after the
  // form feed; page 3 after its 66th line.
  const std::size_t firstBreak = text.find('\f');
  ASSERT_NE(firstBreak, std::string::npos) << text;
  const std::string page1 = text.substr(0, firstBreak);
  EXPECT_EQ(page1.find("(s12H"), std::string::npos) << "the control sequence is left out";
  EXPECT_NE(page1.find("FORM 4562\n"), std::string::npos) << page1;
  EXPECT_NE(page1.find("\n         Caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n"), std::string::npos) << page1;
  EXPECT_NE(page1.find(std::string(132, 'X')), std::string::npos) << "132 columns fit the page";
  EXPECT_LT(page1.find("FORM 4562"), page1.find("Caf"));

  const std::size_t secondBreak = text.find('\f', firstBreak + 1);
  ASSERT_NE(secondBreak, std::string::npos) << text;
  EXPECT_NE(text.substr(firstBreak, secondBreak - firstBreak).find("PAGE TWO"), std::string::npos);
  EXPECT_NE(text.find("PAGE THREE", secondBreak), std::string::npos);
  EXPECT_EQ(text.find('\f', secondBreak + 1), text.size() - 1) << "three pages and no empty fourth";
}

TEST(PdfPrinter, ClosedWithoutAWordTheDocumentIsStillWhole) {
  test::TempDir dir;
  const std::filesystem::path pdf = dir / "cut.pdf";
  {
    PrinterSink sink(pdf.string(), "LPT1:");
    print(sink, "CUT SHORT\r\n");
  }  // the run stopped: the sink is destroyed without close()
  EXPECT_NE(textOf(pdf).find("CUT SHORT"), std::string::npos);
}

TEST(PdfPrinter, AFolderThatIsMissingIsAPrinterError) {
  test::TempDir dir;
  EXPECT_THROW(PrinterSink((dir / "no" / "such.pdf").string(), "LPT1:"), IoError);
}

}  // namespace
}  // namespace tx::host

// The PDF printer, read back with pdftotext: lines and columns where the
// printer stream put them, a page per form feed and per 66 lines, printer
// control sequences left out, code page 437 as Unicode, on Letter or A4. The
// printer sink renders it with the PDF printer program beside the test
// program, and a document is replaced only by a complete one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "host/host_error.h"
#include "host/host_settings.h"
#include "host/io_error.h"
#include "host/printer_sink.h"
#include "tests/support/temp_dir.h"

namespace tx::host {
namespace {

std::string outputOf(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  return text;
}

// The text of the document, pages ended by form feeds, as pdftotext lays it out.
std::string textOf(const std::filesystem::path& pdf) {
  return outputOf("pdftotext -layout -enc UTF-8 '" + pdf.string() + "' - 2>&1");
}

// A PDF printer on drive C of a scratch folder.
struct PdfPrinters {
  test::TempDir dir;
  Drives drives{{{'C', dir.path()}}, 'C'};

  PrinterSink open(const std::filesystem::path& pdf, PdfPaper paper = PdfPaper::Letter) {
    PrinterOptions options;
    options.pdfPaper = paper;
    return PrinterSink(pdf.string(), "LPT1:", drives, options);
  }
};

// Only the document is in the folder: no new document left half made.
bool sinkLeftNothingBeside(const test::TempDir& dir, const std::string& document) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename() != document) return false;
  return true;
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
  PdfPrinters printers;
  const std::filesystem::path pdf = printers.dir / "report.pdf";
  {
    PrinterSink sink = printers.open(pdf);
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
  PdfPrinters printers;
  const std::filesystem::path pdf = printers.dir / "cut.pdf";
  {
    PrinterSink sink = printers.open(pdf);
    print(sink, "CUT SHORT\r\n");
  }  // the run stopped: the sink is destroyed without close()
  EXPECT_NE(textOf(pdf).find("CUT SHORT"), std::string::npos);
  EXPECT_TRUE(sinkLeftNothingBeside(printers.dir, "cut.pdf"));
}

// The document goes out in large blocks as its pages are made: one of many
// blocks is whole, every page in its place.
TEST(PdfPrinter, ADocumentOfManyBlocksIsWhole) {
  PdfPrinters printers;
  const std::filesystem::path pdf = printers.dir / "long.pdf";
  constexpr int kPages = 200;  // some 450 KB of document
  {
    PrinterSink sink = printers.open(pdf);
    for (int page = 1; page <= kPages; ++page) {
      print(sink, "PAGE " + std::to_string(page) + "\r\n");
      for (int line = 1; line <= 60; ++line) {
        std::string text;
        for (int word = 0; word < 12; ++word) text += std::to_string(page) + "." + std::to_string(line) + " ";
        print(sink, text + "\r\n");
      }
      print(sink, "\f");
    }
    sink.finish();
  }
  EXPECT_GT(std::filesystem::file_size(pdf), 64u * 1024 * 4);
  const std::string text = textOf(pdf);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), kPages);
  std::size_t at = 0;
  for (int page = 1; page <= kPages; ++page) {
    at = text.find("PAGE " + std::to_string(page) + "\n", at);
    ASSERT_NE(at, std::string::npos) << "page " << page;
  }
}

// A document that cannot be written whole is the PDF printer's failure,
// whether its writes fail on the way or at the end.
TEST(PdfPrinter, ADocumentThatCannotBeWrittenFailsThePdfPrinter) {
  const std::string txpdf = (runningProgramFolder() / "txpdf").string();
  for (const char* pages : {"1", "200"}) {
    SCOPED_TRACE(pages);
    const std::string stream = "i=0; while [ $i -lt " + std::string(pages) +
                               " ]; do i=$((i+1)); echo \"PAGE $i $(seq -s ' ' $i $((i+40)))\"; printf '\\f'; done";
    // Its standard error, then its status (a sanitizer build may say more between them).
    const std::string said = outputOf("(" + stream + ") | '" + txpdf + "' 2>&1 >/dev/full; echo \"status $?\"");
    EXPECT_TRUE(said.starts_with("txpdf: the document could not be written whole\n")) << said;
    EXPECT_TRUE(said.ends_with("\nstatus 1\n")) << said;
  }
}

TEST(PdfPrinter, AnOldDocumentIsReplacedOnlyByAWholeOne) {
  PdfPrinters printers;
  const std::filesystem::path pdf = printers.dir / "form.pdf";
  test::writeFile(pdf, "the document of the last run");
  PrinterSink sink = printers.open(pdf);
  print(sink, "NEW RUN\r\n");
  sink.flush();
  EXPECT_EQ(test::readFile(pdf), "the document of the last run") << "while the new one is being made";
  sink.finish();
  EXPECT_NE(textOf(pdf).find("NEW RUN"), std::string::npos);
  EXPECT_TRUE(sinkLeftNothingBeside(printers.dir, "form.pdf"));
}

TEST(PdfPrinter, AFolderThatIsMissingIsAPrinterError) {
  PdfPrinters printers;
  EXPECT_THROW(printers.open(printers.dir / "no" / "such.pdf"), IoError);
}

TEST(PdfPrinter, LetterOrA4WithTheWholePageOnIt) {
  const struct {
    PdfPaper paper;
    const char* size;
  } cases[] = {{PdfPaper::Letter, "792 x 612 pts (letter)"}, {PdfPaper::A4, "841.89 x 595.276 pts (A4)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    PdfPrinters printers;
    const std::filesystem::path pdf = printers.dir / "paper.pdf";
    {
      PrinterSink sink = printers.open(pdf, c.paper);
      for (int line = 1; line <= 66; ++line) print(sink, std::string(132, line == 66 ? 'Z' : 'x') + "\r\n");
      sink.finish();
    }
    EXPECT_NE(outputOf("pdfinfo '" + pdf.string() + "'").find(c.size), std::string::npos);
    const std::string text = textOf(pdf);
    EXPECT_NE(text.find(std::string(132, 'Z')), std::string::npos) << "the 66th line fits, all 132 columns";
    EXPECT_EQ(text.find('\f'), text.size() - 1) << "one page";
  }
}

TEST(PdfPrinter, ThePaperIsLetterOrA4ByTxPdfPaper) {
  const auto paper = [](const char* value) {
    return HostSettings::read(
               [value](const char* name) { return std::string_view(name) == "TX_PDF_PAPER" ? value : nullptr; })
        .pdfPaper;
  };
  EXPECT_EQ(paper(nullptr), PdfPaper::Letter);
  EXPECT_EQ(paper(""), PdfPaper::Letter);
  EXPECT_EQ(paper("a4"), PdfPaper::A4);
  EXPECT_EQ(paper("A4"), PdfPaper::A4);
  EXPECT_EQ(paper("Letter"), PdfPaper::Letter);
  for (const char* bad : {"legal", "A4 ", "a5"}) {
    SCOPED_TRACE(bad);
    try {
      paper(bad);
      FAIL() << "taken";
    } catch (const HostSetupError& error) {
      EXPECT_NE(std::string(error.what()).find("TX_PDF_PAPER must be Letter or A4"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace tx::host

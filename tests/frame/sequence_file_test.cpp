// The sequence file written as the menu program writes it: read back by the
// modules' own reader to the same values, and refused where the file
// cannot hold an item.
#include "frame/sequence_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tx {
namespace {

TEST(SequenceFileWriter, WritesTheFormHeaderAndCriteriaThatReadBackTheSame) {
  SequenceFile file;
  file.reportCode = 6;
  file.taxYear = "86";
  file.business = "Machine shop, tools";  // a comma stays inside the quotes
  file.identifyingNumber = " 94-1234567";
  file.line7Amount = 1500.25L;
  file.line8Amount = 0.1L;  // not exact as a single: the shortest text that reads back as it
  file.criteria = {{"02", "00100", "*****"}, {"05", "SHOP  ", "SHOP  "}};
  const std::string text = writeSequenceFile(file, SequenceForm::Form4562);
  EXPECT_EQ(text,
            "6,\"86\",\"Machine shop, tools\",\" 94-1234567\",0,1500.25,0.1,2\r\n"
            "\"02\",\"00100\",\"*****\"\r\n"
            "\"05\",\"SHOP  \",\"SHOP  \"\r\n");

  const SequenceFile read = parseSequenceFile(text, SequenceForm::Form4562);
  EXPECT_EQ(read.reportCode, 6);
  EXPECT_EQ(read.taxYear, "86");
  EXPECT_EQ(read.business, "Machine shop, tools");
  EXPECT_EQ(read.identifyingNumber, " 94-1234567");
  EXPECT_EQ(read.line7Amount, 1500.25L);
  EXPECT_EQ(static_cast<float>(read.line8Amount), 0.1f);
  ASSERT_EQ(read.criteria.size(), 2u);
  EXPECT_EQ(read.criteria[0].upper, std::string(5, '\xFF'));  // the open bound, as the reader replaces it
  EXPECT_EQ(read.criteria[1].lower, "SHOP  ");
}

TEST(SequenceFileWriter, WritesTheExportHeader) {
  SequenceFile file;
  file.reportCode = 1;
  file.exportDrive = "A";
  EXPECT_EQ(writeSequenceFile(file, SequenceForm::Export), "1,\"A\",0\r\n");
  EXPECT_EQ(parseSequenceFile(writeSequenceFile(file, SequenceForm::Export), SequenceForm::Export).exportDrive, "A");
}

TEST(SequenceFileWriter, RefusesWhatTheFileCannotHold) {
  const std::pair<void (*)(SequenceFile&), const char*> cases[] = {
      {[](SequenceFile& f) { f.business = "the \"shop\""; },
       "the business or activity holds a double quote, which the sequence file cannot hold"},
      {[](SequenceFile& f) { f.identifyingNumber = "12\x1A"; },
       "the identifying number holds a Ctrl-Z, which would end the sequence file"},
      {[](SequenceFile& f) { f.taxYear = std::string(256, '8'); }, "the tax year is longer than 255 characters"},
      {[](SequenceFile& f) { f.reportCode = 40000; }, "the report code 40000 is not a 16-bit number"},
      {[](SequenceFile& f) {
         f.criteria = {{"05", "A\"", "B"}};
       },
       "the criterion 1 lower bound holds a double quote, which the sequence file cannot hold"},
  };
  for (const auto& [spoil, message] : cases) {
    SequenceFile file;
    spoil(file);
    try {
      writeSequenceFile(file, SequenceForm::Form4562);
      ADD_FAILURE() << message;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

}  // namespace
}  // namespace tx

// The ten kinds of criterion and the bounds a person types, as the sequence
// file is given them, or why they are refused.
#include "menu/criterion_kinds.h"

#include <gtest/gtest.h>

#include "menu/run_answers.h"

namespace tx::menu {
namespace {

// A kind is looked up by its option name or by a number from 1 to 10, leading zero allowed. The
// other texts tried here, the empty one included, give a null pointer, so a caller must check
// before using the result.
TEST(CriterionKinds, AreFoundByNameOrNumber) {
  ASSERT_EQ(criterionKinds().size(), 10u);
  // Entry i carries number i + 1, so the list is in order without gaps: the entry at index 6 is
  // number 7, text1.
  for (std::size_t i = 0; i < criterionKinds().size(); ++i)
    EXPECT_EQ(criterionKinds()[i].number, static_cast<int>(i) + 1);
  EXPECT_EQ(findCriterionKind("location")->number, 5);
  EXPECT_EQ(findCriterionKind("7")->option, "text1");
  EXPECT_EQ(findCriterionKind("07")->option, "text1");
  EXPECT_EQ(findCriterionKind("user1")->number, 10);
  EXPECT_EQ(findCriterionKind("colour"), nullptr);
  EXPECT_EQ(findCriterionKind("11"), nullptr);
  EXPECT_EQ(findCriterionKind("0"), nullptr);
  EXPECT_EQ(findCriterionKind(""), nullptr);
}

// The kind is written as two digits and the bounds at the full width of the kind. An open bound
// fills that width with asterisks, except the upper bound of a date or period: "**" as the upper
// bound of acquired becomes 123199.
TEST(CriterionKinds, WriteTheBoundsAsTheReportsCompareThem) {
  struct Case {
    const char* kind;
    const char* lower;
    const char* upper;
    const char* number;
    const char* writtenLower;
    const char* writtenUpper;
  };
  // clang-format off
  const Case cases[] = {
      // Text: blank-padded to the width compared, so that a stored "SHOP  " lies between.
      {"classification", "A",      "C",      "01", "A",          "C"},
      {"location",       "SHOP",   "SHOP",   "05", "SHOP  ",     "SHOP  "},
      {"user2",          "A",      "*",      "06", "A         ", "**********"},
      {"text1",          "*",      "Z",      "07", "************", "Z           "},
      {"text2",          "AB",     "AB",     "08", "AB        ", "AB        "},
      {"text4",          "1",      "9",      "09", "1         ", "9         "},
      {"user1",          "DEPT 1", "DEPT 9", "10", "DEPT 1    ", "DEPT 9    "},
      // Asset numbers: five digits, zeros before.
      {"asset",          "100",    "00200",  "02", "00100",      "00200"},
      {"asset",          "*",      "*",      "02", "*****",      "*****"},
      // Dates and periods: an open lower bound stays open, an open upper
      // bound is the last date or period (an open one would select nothing).
      {"acquired",       "010186", "123186", "03", "010186",     "123186"},
      {"acquired",       "*",      "**",     "03", "******",     "123199"},
      {"period",         "0186",   "*",      "04", "0186",       "1299"},
      // Reversed only by the report's own order: 123185 (851231) is before 010186 (860101).
      {"acquired",       "123185", "010186", "03", "123185",     "010186"},
      {"period",         "1285",   "0186",   "04", "1285",       "0186"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.lower + " " + c.upper);
    // The dereference relies on each kind in the table being a known name.
    const auto made = makeCriterion(*findCriterionKind(c.kind), c.lower, c.upper);
    // The message after << is evaluated only when the assertion fails, so std::get is not asked
    // for a problem that is not there.
    ASSERT_TRUE(std::holds_alternative<Criterion>(made)) << std::get<BoundsProblem>(made).message;
    const Criterion& criterion = std::get<Criterion>(made);
    EXPECT_EQ(criterion.kind, c.number);
    EXPECT_EQ(criterion.lower, c.writtenLower);
    EXPECT_EQ(criterion.upper, c.writtenUpper);
  }
}

// Order is judged on the values as compared, not as typed. 010186 to 123185 looks ascending, but
// by year first it is 860101 to 851231 and so reversed. "AB" to "A" is reversed because the padded
// "A" has a blank where the other has "B".
TEST(CriterionKinds, RefuseBoundsOfTheWrongFormAndReversedBounds) {
  struct Case {
    const char* kind;
    const char* lower;
    const char* upper;
    const char* message;
    // False when From is at fault, true when To is. A reversed pair is charged to To, although
    // each bound is well formed by itself.
    bool upperToBlame;
  };
  // clang-format off
  const Case cases[] = {
      {"classification", "AB",     "C",      "From: at most 1 character", false},
      {"location",       "A",      "TOOLONG","To: at most 6 characters", true},
      {"location",       "",       "B",      "From: type a bound, or * for no limit", false},
      {"text1",          "A\"B",   "C",      "From: a \" or code 26 cannot stand in the file", false},
      {"asset",          "12a",    "*",      "From: an asset number is up to 5 digits", false},
      {"asset",          "*",      "123456", "To: an asset number is up to 5 digits", true},
      {"acquired",       "130186", "*",      "From: a date is MMDDYY, such as 070486", false},
      {"acquired",       "010186", "0132",   "To: a date is MMDDYY, such as 070486", true},
      {"acquired",       "010100", "013286", "To: a date is MMDDYY, such as 070486", true},
      {"period",         "1386",   "*",      "From: a period is MMYY, such as 0786", false},
      {"location",       "Z",      "A",      "From is after To: nothing would be selected", true},
      {"location",       "AB",     "A",      "From is after To: nothing would be selected", true},
      {"asset",          "200",    "100",    "From is after To: nothing would be selected", true},
      {"acquired",       "010186", "123185", "From is after To: nothing would be selected", true},
      {"period",         "0186",   "1285",   "From is after To: nothing would be selected", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.lower + " " + c.upper);
    const auto made = makeCriterion(*findCriterionKind(c.kind), c.lower, c.upper);
    ASSERT_TRUE(std::holds_alternative<BoundsProblem>(made));
    EXPECT_EQ(std::get<BoundsProblem>(made).message, c.message);
    EXPECT_EQ(std::get<BoundsProblem>(made).upper, c.upperToBlame);
  }
}

// The good answers are written out first and then serve as the base for the wrong ones, each of
// which must be traced to its own answer number.
TEST(RunAnswers, MakeTheFormSequenceFileOrSayWhichAnswerIsWrong) {
  FormAnswers answers;
  answers.taxYear = "7 ";  // a field left with a trailing blank: year 07
  answers.reportCode = "6";
  answers.business = "Shop and yard   ";
  answers.identifyingNumber = "12-3";
  answers.line7 = "1500.50";
  answers.line8 = "-25";
  // Slot 0 stays empty on purpose: an unused slot before a used one is passed over, and a single
  // criterion line is written.
  answers.criteria[1] = {findCriterionKind("asset"), "100", "*"};
  const auto file = formSequence(answers);
  ASSERT_TRUE(std::holds_alternative<SequenceFile>(file));
  // The text shows the answers after tidying: the year is padded to "07", the trailing blanks of
  // the business are gone, and 1500.50 is written as the number 1500.5.
  EXPECT_EQ(writeSequenceFile(std::get<SequenceFile>(file), SequenceForm::Form4562),
            "6,\"07\",\"Shop and yard\",\"12-3\",0,1500.5,-25,1\r\n\"02\",\"00100\",\"*****\"\r\n");

  // Each pair holds a function that spoils one answer and the number the problem must carry. The
  // single fields are 0 to 5; after them each criterion slot takes three numbers, with From at
  // offset 1 and To at offset 2. An upper bound of 50 below the lower bound 100 in slot 1 is thus
  // reported at kFirstCriterionAnswer + 5.
  const std::pair<void (*)(FormAnswers&), int> wrong[] = {
      {[](FormAnswers& a) { a.taxYear = "1986"; }, 0},
      {[](FormAnswers& a) { a.reportCode = "x"; }, 1},
      {[](FormAnswers& a) { a.business = "the \"shop\""; }, 2},
      {[](FormAnswers& a) { a.identifyingNumber = std::string("12\x1A"); }, 3},
      {[](FormAnswers& a) { a.line7 = "1,500"; }, 4},
      {[](FormAnswers& a) { a.line8 = "1.2.3"; }, 5},
      {[](FormAnswers& a) { a.criteria[1].upper = "50"; }, kFirstCriterionAnswer + 3 * 1 + 2},
      {[](FormAnswers& a) {
         // Slots 2 and 3 are still empty, so the answer number counts slots and not the criteria
         // filled in. "13" is too short for a MMYY period, which puts the blame on From.
         a.criteria[4] = {findCriterionKind("period"), "13", "*"};
       },
       kFirstCriterionAnswer + 3 * 4 + 1},
  };
  for (const auto& [spoil, answer] : wrong) {
    // A fresh copy for each case keeps the spoilt answer the only wrong one.
    FormAnswers spoilt = answers;
    spoil(spoilt);
    const auto result = formSequence(spoilt);
    ASSERT_TRUE(std::holds_alternative<AnswerProblem>(result)) << answer;
    EXPECT_EQ(std::get<AnswerProblem>(result).answer, answer);
  }
}

// The drive letter is accepted in lower case and written as "E", and the location bounds are
// padded to six characters as they are for the form.
TEST(RunAnswers, MakeTheExportSequenceFile) {
  ExportAnswers answers;
  answers.exportDrive = "e";
  answers.criteria[0] = {findCriterionKind("location"), "SHOP", "YARD"};
  const auto file = exportSequence(answers);
  ASSERT_TRUE(std::holds_alternative<SequenceFile>(file));
  EXPECT_EQ(writeSequenceFile(std::get<SequenceFile>(file), SequenceForm::Export),
            "1,\"E\",1\r\n\"05\",\"SHOP  \",\"YARD  \"\r\n");
  answers.exportDrive = "1";
  // The drive is answer 0. Should a file be made instead, std::get throws and the test fails.
  EXPECT_EQ(std::get<AnswerProblem>(exportSequence(answers)).answer, 0);
}

}  // namespace
}  // namespace tx::menu

/*
 * Checks how an error code becomes the lines shown to the user. The tests call errorLines with a
 * code, a data drive and a location, and compare the returned lines in order and number.
 * Recognized codes give fixed wording, in which the drive letter may appear; the others fall back
 * to a general text that ends with the code and the location.
 */
#include "activity/error_texts.h"

#include <gtest/gtest.h>

namespace tx::activity {
namespace {

using Lines = std::vector<std::string>;

struct TextCase {
  int code;
  Lines lines;
};

TEST(ActivityErrorTexts, EveryRecognizedCodeHasItsNumberedMessage) {
  const TextCase cases[] = {
      {7, {"O U T   O F   M E M O R Y"}},
      {14, {"O U T   O F   M E M O R Y"}},
      {24, {"902 - D E V I C E   T I M E O U T"}},
      {25, {"910 - D E V I C E   F A U L T"}},
      {27, {"903 - C H E C K   P R I N T E R", "Make Sure Printer Is On And Has Paper"}},
      {51, {"904 - I N T E R N A L   E R R O R"}},
      {52, {"911 - DRIVE B IS NOT A VALID DRIVE"}},
      {57, {"905 - D E V I C E   I / O   E R R O R"}},
      {61, {"906 - D I S K   F U L L", "Remove All Non-TALLIX Files From The Program Diskette"}},
      {67, {"911 - DRIVE B IS NOT A VALID DRIVE"}},
      {70, {"907 - W R I T E   P R O T E C T E D   D I S K", "TALLIX Program Diskette Must Be Unprotected"}},
      {71, {"908 - D I S K   N O T   R E A D Y", "Make Sure Disk Door Is Shut"}},
      {72, {"909 - B A D   D I S K E T T E", "Diskette Cannot Be Used - Insert Backup Diskette"}},
  };
  // Drive B: supplies the B in the texts of 52 and 67. The location 1300 is in no expected line,
  // because recognized codes leave it out.
  for (const TextCase& c : cases) EXPECT_EQ(errorLines(c.code, "B:", 1300), c.lines) << c.code;
}

TEST(ActivityErrorTexts, TheDriveMessageNamesTheFirstCharacterOfTheDataDrive) {
  // The letter keeps its lower case and the colon is dropped.
  EXPECT_EQ(errorLines(52, "a:", 1250), Lines{"911 - DRIVE a IS NOT A VALID DRIVE"});
}

TEST(ActivityErrorTexts, OtherCodesAreUnrecognizedWithTheManualLineAndTheCodeAndLocation) {
  // 68 is handled by the other modules, not here; 75 and 76 nowhere.
  const std::pair<int, std::string> cases[] = {
      {53, "Error Code= 53   LINE= 1250 "}, {68, "Error Code= 68   LINE= 1250 "}, {75, "Error Code= 75   LINE= 1250 "},
      {76, "Error Code= 76   LINE= 1250 "}, {0, "Error Code= 0   LINE= 1250 "},
  };
  for (const auto& [code, codeLine] : cases) {
    const Lines lines = errorLines(code, "B:", 1250);
    // This has to be an ASSERT: the lines are indexed next, and a shorter list would be read past
    // its end.
    ASSERT_EQ(lines.size(), 3u) << code;
    EXPECT_EQ(lines[0], "U N R E C O G N I Z E D   E R R O R");
    EXPECT_EQ(lines[1], "Look Up This Error Code In The Reference Manual");
    EXPECT_EQ(lines[2], codeLine);
  }
}

}  // namespace
}  // namespace tx::activity

#include "activity/error_texts.h"

#include "frame/error_messages.h"
#include "frame/number_forms.h"

namespace tx::activity {

namespace {

// The numbered messages the activity module shares with the form module:
// its title and the texts of its further lines, without their positions.
std::vector<std::string> SharedLines(int code) {
  const ErrorMessage message = errorMessage(ModuleKind::Form4562, code, "");
  std::vector<std::string> lines{message.title};
  for (const MessageLine& line : message.lines)
    if (!line.text.empty()) lines.push_back(line.text);
  return lines;
}

}  // namespace

std::vector<std::string> ErrorLines(int code, std::string_view dataDrive, int location) {
  switch (code) {
    case 7:
    case 14:
    case 24:
    case 25:
    case 27:
    case 51:
    case 57:
    case 61:
    case 70:
    case 71: return SharedLines(code);
    case 52:
    case 67: return {"911 - DRIVE " + std::string(dataDrive.substr(0, 1)) + " IS NOT A VALID DRIVE"};
    case 72: return {"909 - B A D   D I S K E T T E", "Diskette Cannot Be Used - Insert Backup Diskette"};
    default:
      return {"U N R E C O G N I Z E D   E R R O R", std::string(kManualLine),
              "Error Code=" + printedNumber(code, Precision::Single) +
                  "  LINE=" + printedNumber(location, Precision::Single)};
  }
}

}  // namespace tx::activity

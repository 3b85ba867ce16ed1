#include "activity/error_texts.h"

#include "frame/error_messages.h"
#include "frame/number_forms.h"
#include "host/error_codes.h"

namespace tx::activity {

namespace {

namespace code = host::code;

// The numbered messages the activity module shares with the form module:
// its title and the texts of its further lines, without their positions.
std::vector<std::string> sharedLines(int code) {
  const ErrorMessage message = standardErrorMessage(code);
  std::vector<std::string> lines{message.title};
  for (const MessageLine& line : message.lines)
    if (!line.text.empty()) lines.push_back(line.text);
  return lines;
}

}  // namespace

std::vector<std::string> errorLines(int errorCode, std::string_view dataDrive, int location) {
  switch (errorCode) {
    case code::OutOfMemory:
    case code::OutOfStringSpace:
    case code::DeviceTimeout:
    case code::DeviceFault:
    case code::OutOfPaper:
    case code::InternalError:
    case code::DeviceIoError:
    case code::DiskFull:
    case code::PermissionDenied:
    case code::DiskNotReady: return sharedLines(errorCode);
    case code::BadFileName:
    case code::TooManyFiles: return {invalidDriveTitle(dataDrive.substr(0, 1))};
    case code::DiskMediaError: {
      // The two further lines of the shared message, joined on one line.
      const ErrorMessage message = standardErrorMessage(errorCode);
      return {message.title, message.lines.at(0).text + " - " + message.lines.at(1).text};
    }
    default:
      return {unrecognizedError().title, std::string(kManualLine),
              "Error Code=" + printedNumber(errorCode, Precision::Single) +
                  "  LINE=" + printedNumber(location, Precision::Single)};
  }
}

}  // namespace tx::activity

/*
 * Maps an error code to the text shown for it and to the outcome that decides what follows.
 * Nothing is drawn here: FramedErrorRecovery::handle() shows the title and lines and branches on
 * the outcome. Each call builds a new message, so a caller can change the one it gets without
 * touching the shared table.
 */
#include "frame/error_messages.h"

#include "host/error_codes.h"

namespace tx {

namespace code = host::code;

ErrorMessage unrecognizedError() { return {"U N R E C O G N I Z E D   E R R O R", {}, Outcome::Fatal}; }

std::string invalidDriveTitle(std::string_view drive) {
  return "911 - DRIVE " + std::string(drive) + " IS NOT A VALID DRIVE";
}

ErrorMessage standardErrorMessage(int errorCode) {
  switch (errorCode) {
    case code::OutOfMemory:
    case code::OutOfStringSpace: return {"O U T   O F   M E M O R Y", {}, Outcome::Exit};
    // The timeout, fault and paper entries use PrinterRetry, which adds Esc as a way out when the
    // printer cannot be made ready.
    case code::DeviceTimeout: return {"902 - D E V I C E   T I M E O U T", {}, Outcome::PrinterRetry};
    case code::DeviceFault: return {"910 - D E V I C E   F A U L T", {}, Outcome::PrinterRetry};
    case code::OutOfPaper:
      return {"903 - C H E C K   P R I N T E R",
              {{16, 28, "Make Sure Printer Is On And Has Paper"}},
              Outcome::PrinterRetry};
    case code::InternalError: return {"904 - I N T E R N A L   E R R O R", {{14, 28, ""}}, Outcome::Fatal};
    case code::DeviceIoError: return {"905 - D E V I C E   I / O   E R R O R", {}, Outcome::Retry};
    case code::DiskFull:
      return {"906 - D I S K   F U L L",
              {{14, 17, "Remove All Non-TALLIX Files From The Program Diskette"}},
              Outcome::Fatal};
    case code::DeviceUnavailable:
      return {"911 - D E V I C E   U N A V A I L A B L E",
              {{14, 28, "Make sure that a printer is available"}},
              Outcome::Exit};
    case code::PermissionDenied:
      return {"907 - W R I T E   P R O T E C T E D   D I S K",
              {{14, 28, "TALLIX Program Diskette Must Be Unprotected"}},
              Outcome::Retry};
    case code::DiskNotReady:
      // The 7 is this line's own colour; lines without one keep -1 and are drawn in the normal
      // foreground.
      return {"908 - D I S K   N O T   R E A D Y", {{14, 28, "Make Sure Disk Door Is Shut", 7}}, Outcome::Retry};
    case code::DiskMediaError:
      return {"909 - B A D   D I S K E T T E",
              {{14, 28, "Diskette Cannot Be Used"}, {16, 28, "Insert Backup Diskette"}},
              Outcome::Retry};
    // A code not listed above ends on the fatal screen, so one that should be retried needs its
    // own case.
    default: return unrecognizedError();
  }
}

}  // namespace tx

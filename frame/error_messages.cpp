#include "frame/error_messages.h"

namespace tx {

namespace {

ErrorMessage unrecognized() { return {"U N R E C O G N I Z E D   E R R O R", {}, Outcome::Fatal}; }

ErrorMessage form4562Message(int code) {
  switch (code) {
    case 7:
    case 14: return {"O U T   O F   M E M O R Y", {}, Outcome::Exit};
    case 24: return {"902 - D E V I C E   T I M E O U T", {}, Outcome::PrinterRetry};
    case 25: return {"910 - D E V I C E   F A U L T", {}, Outcome::PrinterRetry};
    case 27:
      return {"903 - C H E C K   P R I N T E R", {{16, 28, "Make Sure Printer Is On And Has Paper"}},
              Outcome::PrinterRetry};
    case 51: return {"904 - I N T E R N A L   E R R O R", {{14, 28, ""}}, Outcome::Fatal};
    case 57: return {"905 - D E V I C E   I / O   E R R O R", {}, Outcome::Retry};
    case 61:
      return {"906 - D I S K   F U L L", {{14, 17, "Remove All Non-TALLIX Files From The Program Diskette"}},
              Outcome::Fatal};
    case 68:
      return {"911 - D E V I C E   U N A V A I L A B L E", {{14, 28, "Make sure that a printer is available"}},
              Outcome::Exit};
    case 70:
      return {"907 - W R I T E   P R O T E C T E D   D I S K",
              {{14, 28, "TALLIX Program Diskette Must Be Unprotected"}}, Outcome::Retry};
    case 71: return {"908 - D I S K   N O T   R E A D Y", {{14, 28, "Make Sure Disk Door Is Shut", 7}}, Outcome::Retry};
    case 72:
      return {"909 - B A D   D I S K E T T E",
              {{14, 28, "Diskette Cannot Be Used"}, {16, 28, "Insert Backup Diskette"}}, Outcome::Retry};
    default: return unrecognized();
  }
}

// The export module changes a few outcomes and messages of the form module.
ErrorMessage exportMessage(int code, std::string_view exportDrive) {
  switch (code) {
    case 24:
    case 57: return {form4562Message(code).title, {}, Outcome::Fatal};
    case 25: return {form4562Message(code).title, {}, Outcome::Exit};
    case 52: return {"911 - DRIVE " + std::string(exportDrive) + " IS NOT A VALID DRIVE", {}, Outcome::Exit};
    case 61: return {"906 - D I S K   F U L L", {{14, 29, "ASCII file is incomplete."}}, Outcome::Exit};
    case 68: return unrecognized();
    default: return form4562Message(code);
  }
}

}  // namespace

ErrorMessage errorMessage(ModuleKind kind, int code, std::string_view exportDrive) {
  return kind == ModuleKind::Export ? exportMessage(code, exportDrive) : form4562Message(code);
}

}  // namespace tx

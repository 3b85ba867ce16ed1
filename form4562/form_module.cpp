#include "form4562/form_module.h"

#include "frame/printing_frame.h"
#include "frame/startup.h"

namespace tx::form4562 {

// Start-up, the printing frame and, after the last page, the page-start
// control string that ends the report; the return to the menu follows.
void runForm4562(Module& module) {
  startUpForm4562(module);
  preparePrinting(module);
  PrinterChannel printer = openPrinter(module);
  printer.pageStart();
}

}  // namespace tx::form4562

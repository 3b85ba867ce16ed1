#include "form4562/form_module.h"

#include "form4562/form_startup.h"
#include "frame/printing_frame.h"

namespace tx::form4562 {

// Start-up, the printing frame and, after the last page, the page-start
// control string that ends the report; the return to the menu follows.
void Form4562Report::work() {
  startUp(module_);
  preparePrinting(module_);
  PrinterChannel printer = openPrinter(module_);
  printer.pageStart();
}

int Form4562Report::returnToMenu() { return form4562::returnToMenu(module_); }

}  // namespace tx::form4562

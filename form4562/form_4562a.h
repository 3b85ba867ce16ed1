#pragma once
// Form 4562-A, printed after page 2 of Form 4562 (the run writes the
// page-start control string before it).
#include "form4562/form_print.h"

namespace tx::form4562 {

void printForm4562A(FormPrint& print);

}  // namespace tx::form4562

#pragma once
// The attachment schedules, after Form 4562-A, in their order; each page of
// a schedule begins with the page-start control string. The run writes the
// last page-start string after them.
#include "form4562/form_print.h"

namespace tx::form4562 {

void printSchedules(FormPrint& print);

}  // namespace tx::form4562

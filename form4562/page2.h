#pragma once
// Page 2 of Form 4562: Part III, automobiles and other listed property
// (Section A with the listed assets and the totals of lines 2 and 5;
// Sections B and C as blank forms).
#include "form4562/form_print.h"

namespace tx::form4562 {

void printPage2(FormPrint& print);

}  // namespace tx::form4562

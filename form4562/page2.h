#pragma once
// Page 2 of Form 4562: Part III, automobiles and other listed property
// (Section A with the listed assets and the totals of lines 2 and 5;
// Sections B and C as blank forms).
#include "form4562/form_data.h"
#include "form4562/form_layout.h"

namespace tx::form4562 {

void printPage2(FormLayout& out, const FormData& data);

}  // namespace tx::form4562

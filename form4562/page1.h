#pragma once
// Page 1 of Form 4562: the heading, Part I (Section A, Section 179; Section
// B, ACRS lines 4 to 6; Sections C and D, lines 7 to 10) and Part II
// (amortization).
#include "form4562/form_data.h"
#include "form4562/form_layout.h"

namespace tx::form4562 {

void printPage1(FormLayout& out, const FormData& data);

}  // namespace tx::form4562

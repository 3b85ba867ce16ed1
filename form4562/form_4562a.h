#pragma once
// Form 4562-A, printed after page 2 of Form 4562 (the run writes the
// page-start control string before it).
#include "form4562/form_data.h"
#include "form4562/form_layout.h"

namespace tx::form4562 {

void printForm4562A(FormLayout& out, const FormData& data);

}  // namespace tx::form4562

#pragma once
// The attachment schedules, after Form 4562-A, in their order; each page of
// a schedule begins with the page-start control string. The run writes the
// last page-start string after them.
#include "form4562/form_data.h"
#include "form4562/form_layout.h"

namespace tx::form4562 {

void printSchedules(FormLayout& out, const FormData& data);

}  // namespace tx::form4562

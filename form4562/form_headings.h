#pragma once
// The pieces that Form 4562 and Form 4562-A have in common.
#include <string_view>

#include "form4562/form_data.h"
#include "form4562/form_layout.h"

namespace tx::form4562 {

// The date column of a class row with no single date to show.
inline constexpr std::string_view kNoDate = "********";

// "1 9 8 6" for tax year 86: "1 9 ", the first digit, a blank, the second.
void yearPiece(FormLayout& out, const FormData& data, int column);
// "Name - " and the company name (30 characters) at the margin,
// "Identifying number - " and the number at 82; the line ends.
void nameLine(FormLayout& out, const FormData& data);
// "Business or activity to which this form relates - " and the text at the
// margin, then `attachment` ("Attachment No. 67") at 103, on the next line
// when the text reaches past column 102; the line ends.
void businessLine(FormLayout& out, const FormData& data, std::string_view attachment);

}  // namespace tx::form4562

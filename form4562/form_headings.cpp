/*
 * Builds the heading pieces shared by both forms; nameLine and businessLine end their line,
 * yearPiece leaves it open for the caller.
 */
#include "form4562/form_headings.h"

#include <string>

#include "frame/function_library.h"

namespace tx::form4562 {

void yearPiece(FormLayout& out, const FormData& data, int column) {
  const std::string_view year = data.sequence.taxYear;
  std::string piece = "1 9 ";
  piece.append(mid(year, 1, 1)).append(" ").append(mid(year, 2, 1));
  out.at(column, piece);
}

void nameLine(FormLayout& out, const FormData& data) {
  out.at(kMargin, "Name - " + std::string(data.companyName));
  out.at(82, "Identifying number - " + data.sequence.identifyingNumber);
  out.endLine();
}

void businessLine(FormLayout& out, const FormData& data, std::string_view attachment) {
  // The fixed text takes columns 10 to 59, so up to 43 characters of business text leave column
  // 103 free.
  out.at(kMargin, "Business or activity to which this form relates - " + data.sequence.business);
  out.at(103, attachment);
  out.endLine();
}

}  // namespace tx::form4562

#pragma once
// The form totals, worked out once when printing starts from the running
// totals of the line assignment, with the Section 179 limits ($5,000 on
// Form 4562 line 3, $10,000 on Form 4562-A lines 3 and 5). The listed-
// property totals are added up from the assets of the listed-property list.
#include "form4562/form_lines.h"
#include "frame/exact_sum.h"

namespace tx::form4562 {

inline constexpr float kSection179Limit = 5000;    // Form 4562 line 3
inline constexpr float kSection179LimitA = 10000;  // Form 4562-A lines 3 and 5

// Form 4562 lines 2 and 5, from the assets of the listed-property list.
struct ListedTotals {
  ExactSum deduction;   // current-year depreciation (line 5)
  ExactSum section179;  // Section 179 expense of the assets placed in service this year (line 2)

  void add(const KeptAsset& asset);
};

struct FormTotals {
  long double acrsDepreciation = 0;   // line 4: slot deductions 1-8
  long double macrsDepreciation = 0;  // Form 4562-A line 8: slot deductions 9-16
  float section179Total = 0;          // line 3, at most 5,000
  float line3A = 0;                   // Form 4562-A line 3, at most 10,000
  float line5A = 0;                   // Form 4562-A line 5, at most 10,000
  float line6A = 0;                   // Form 4562-A line 6 = line 5 - line 3 of Form 4562
  long double line9 = 0;              // Form 4562-A line 9 and Form 4562 line 9
  float line7 = 0;                    // the line 7 amount of the sequence file
  long double line8 = 0;              // the line 8 amount of the sequence file + other depreciation
  long double line10 = 0;             // lines 3 to 9
  long double amortizationTotal = 0;  // Part II line 3: slot deductions 18 and 19
  long double listedDeduction = 0;    // line 5
  long double listedSection179 = 0;   // line 2
};

// `listed` are the totals of the listed-property list; line7Amount and
// line8Amount those of the sequence file.
FormTotals formTotals(const FormLines& lines, const ListedTotals& listed, float line7Amount, float line8Amount);

}  // namespace tx::form4562

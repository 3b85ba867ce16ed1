#include "frame/sequence_file.h"

#include <algorithm>

#include "frame/sequential_input.h"

namespace tx {

namespace {

bool allStars(const std::string& bound) {
  return !bound.empty() && std::all_of(bound.begin(), bound.end(), [](char c) { return c == '*'; });
}

}  // namespace

void replaceOpenBounds(Criterion& criterion) {
  if (allStars(criterion.lower)) criterion.lower.assign(criterion.lower.size(), '\0');
  if (allStars(criterion.upper)) criterion.upper.assign(criterion.lower.size(), '\xFF');
}

SequenceFile parseSequenceFile(std::string content, SequenceForm form) {
  SequentialInput in(std::move(content));
  SequenceFile file;
  file.reportCode = in.readInteger();
  if (form == SequenceForm::Form4562) {
    file.taxYear = in.readString();
    file.business = in.readString();
    file.identifyingNumber = in.readString();
    in.readNumber(Precision::Single);  // not used
    file.line7Amount = in.readNumber(Precision::Single);
    file.line8Amount = in.readNumber(Precision::Single);
  } else {
    file.exportDrive = in.readString();
  }
  const int count = in.readInteger();
  for (int i = 0; i < count; ++i) {
    Criterion criterion;
    criterion.kind = in.readString();
    criterion.lower = in.readString();
    criterion.upper = in.readString();
    replaceOpenBounds(criterion);
    file.criteria.push_back(std::move(criterion));
  }
  return file;
}

}  // namespace tx

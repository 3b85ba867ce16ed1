#pragma once
// The form module as a report of the frame (frame/program.h): its run from
// start-up to the last page, and its return to the menu. The run keeps the
// sequence file and the line assignment (lists, slots, totals).
#include <optional>

#include "form4562/asset_values.h"
#include "form4562/form_lines.h"
#include "frame/module.h"
#include "frame/program.h"
#include "frame/sequence_file.h"

namespace tx::form4562 {

class Form4562Report : public Report {
 public:
  explicit Form4562Report(Module& module) : module_(module) {}
  void work() override;
  int returnToMenu() override;

 private:
  // The asset pass with the line assignment as its per-asset step. False
  // when the line list store ran short and the pass stopped early.
  bool assignAssets();
  void printReport(bool complete);

  Module& module_;
  SequenceFile sequence_;
  TaxYearWindow window_;
  std::optional<FormLines> lines_;  // made when the run starts, with the store size of its setting
};

}  // namespace tx::form4562

#pragma once
// The export as a report of the frame (frame/program.h): its run from
// start-up to the last line of master.asc, and its return to the menu.
#include <string>

#include "frame/module.h"
#include "frame/program.h"

namespace tx::export_ {

class ExportReport : public Report {
 public:
  explicit ExportReport(Module& module) : module_(module) {}
  void work() override;
  int returnToMenu() override;

 private:
  void askForOutputDiskette();

  Module& module_;
  std::string exportDrive_;  // where master.asc goes, from the sequence file
};

}  // namespace tx::export_

#pragma once
// The form module as a report of the frame (frame/program.h): its run from
// start-up to the last page, and its return to the menu.
#include "frame/module.h"
#include "frame/program.h"

namespace tx::form4562 {

class Form4562Report : public Report {
 public:
  explicit Form4562Report(Module& module) : module_(module) {}
  void work() override;
  int returnToMenu() override;

 private:
  Module& module_;
};

}  // namespace tx::form4562

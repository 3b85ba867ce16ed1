#include "activity/activity_program.h"
#include "frame/program.h"

int main(int argc, char** argv) {
  static constexpr tx::ProgramDefinition kProgram{
      "TXACTIV", "Prints the annual activity report: the acquisitions and dispositions of a year.",
      tx::ModuleKind::Activity, tx::activity::RunActivity, tx::activity::ReturnActivityToMenu};
  return tx::runProgram(kProgram, argc, argv);
}

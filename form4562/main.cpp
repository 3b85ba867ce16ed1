#include "form4562/form_module.h"
#include "frame/program.h"
#include "frame/return_to_menu.h"

int main(int argc, char** argv) {
  const tx::ProgramDefinition kProgram{
      "TX4562", "Prints the federal depreciation return (Form 4562, Form 4562-A and attachment schedules).",
      tx::ModuleKind::Form4562, tx::form4562::runForm4562, tx::returnToMenuForm4562};
  return tx::runProgram(kProgram, argc, argv);
}

/*
 * Runs the Form 4562 report under the shared frame and returns its status to the host.
 */
#include "form4562/form4562_report.h"
#include "frame/program.h"

int main(int argc, char** argv) {
  const tx::ProgramInfo kProgram{
      "TX4562", "Prints the federal depreciation return (Form 4562, Form 4562-A and attachment schedules)."};
  return tx::runProgram<tx::form4562::Form4562Report>(kProgram, argc, argv);
}

/*
 * Starts the annual activity report through runProgram and returns its result as exit status.
 */
#include "activity/activity_report.h"

int main(int argc, char** argv) {
  const tx::ProgramInfo kProgram{"TXACTIV",
                                 "Prints the annual activity report: the acquisitions and dispositions of a year."};
  return tx::runProgram<tx::activity::ActivityReport>(kProgram, argc, argv);
}

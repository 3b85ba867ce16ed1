/*
 * Starts the export by passing its report class, name and description to the shared program
 * runner.
 */
#include "export/export_report.h"
#include "frame/program.h"

int main(int argc, char** argv) {
  const tx::ProgramInfo kProgram{"TXASCII",
                                 "Writes the selected assets of the master files to the text file master.asc."};
  return tx::runProgram<tx::export_::ExportReport>(kProgram, argc, argv);
}

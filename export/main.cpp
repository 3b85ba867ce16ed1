#include "export/export_module.h"
#include "frame/program.h"
#include "frame/return_to_menu.h"

int main(int argc, char** argv) {
  const tx::ProgramDefinition kProgram{
      "TXASCII", "Writes the selected assets of the master files to the text file master.asc.", tx::ModuleKind::Export,
      tx::ascii::runExport, tx::returnToMenuExport};
  return tx::runProgram(kProgram, argc, argv);
}

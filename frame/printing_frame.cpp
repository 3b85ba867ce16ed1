/*
 * Readies screen and keyboard for a printout: F1 is armed before the alignment prompt waits, and
 * the legend then replaces that prompt.
 */
#include "frame/printing_frame.h"

#include "frame/screens.h"
#include "host/console.h"

namespace tx {

namespace {

void pause(Module& module) {
  module.useNormalColour();
  showText(module, 18, 27, "Press Any Key To Continue Printing");
  waitForKey(module);
  // Wide enough for the 34 characters of the prompt.
  blankText(module, 18, 27, 35);
}

void keyLegendLine(Module& module, int row, std::string_view key, std::string_view meaning) {
  module.useHighlightColour();
  showText(module, row, 27, key);
  module.useNormalColour();
  module.console().print(meaning);
}

}  // namespace

void armPause(Module& module) {
  // The handler holds a reference, so the module must outlive it.
  module.console().arm(host::keys::F1, [&module] { pause(module); });
}

void showKeyLegend(Module& module) {
  module.useNormalColour();
  blankText(module, 12, 12, 60);
  // The blanks align both meanings at column 31: 27 + 3 + 1 here, 27 + 4 for F10.
  keyLegendLine(module, 14, "F1 ", " MOMENTARILY STOP PRINTING");
  keyLegendLine(module, 16, "F10 ", "CANCEL PRINT & RETURN TO MENU");
}

void preparePrinting(Module& module) {
  armPause(module);
  showFramedScreen(module);
  showText(module, 12, 12, "SET PAPER ALIGNMENT AND PRESS ANY KEY TO START PRINTING");
  waitForKey(module);
  showKeyLegend(module);
}

}  // namespace tx

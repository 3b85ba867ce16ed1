#pragma once
// The printing frame of the printed reports: the preparation (F1 armed, the
// paper-alignment prompt, the key legend) and the opening of the printer
// with its set-up string. Where F10 is armed, it cancels printing
// like any other work: the return to the menu closes the printer with every
// other file, and no page-start string follows.
#include "frame/module.h"
#include "frame/printer_channel.h"

namespace tx {

// F1 from now on pauses the work in hand until a key is pressed, with
// "Press Any Key To Continue Printing" on row 18; F10 stays active meanwhile.
void armPause(Module& module);

// The key legend shown while printing (rows 14 and 16), row 12 blanked.
void showKeyLegend(Module& module);

// F1 armed, the paper-alignment prompt on the framed screen, its key, the
// legend.
void preparePrinting(Module& module);

// Opens the printer channel and, when the set-up flag is "Y", sends the
// set-up string as a line of its own: the 10-character one for pitch "12",
// else the 3-character one, blanks included.
PrinterChannel openPrinter(Module& module);

}  // namespace tx

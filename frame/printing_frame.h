#pragma once
// The printing frame of the printed reports: the preparation (F1 armed, the
// paper-alignment prompt, the key legend); the printer channel
// (frame/printer_channel.h) opens the printer with its set-up string. Where
// F10 is armed, it cancels printing like any other work: the printout is
// abandoned as the work in hand is left, and no page-start string follows.
#include "frame/module.h"

namespace tx {

// F1 from now on pauses the work in hand until a key is pressed, with
// "Press Any Key To Continue Printing" on row 18; F10 stays active meanwhile.
void armPause(Module& module);

// The key legend shown while printing (rows 14 and 16), row 12 blanked.
void showKeyLegend(Module& module);

// F1 armed, the paper-alignment prompt on the framed screen, its key, the
// legend.
void preparePrinting(Module& module);

}  // namespace tx

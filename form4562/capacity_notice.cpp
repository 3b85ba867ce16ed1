/*
 * Records that the report is incomplete, shows this on the screen until a key is pressed, then
 * restores the printing legend.
 */
#include "form4562/capacity_notice.h"

#include <string>

#include "form4562/string_space.h"
#include "frame/error_messages.h"
#include "frame/printing_frame.h"
#include "frame/screens.h"
#include "host/host.h"

namespace tx::form4562 {

void showCapacityNotice(Module& module) {
  // Noted before the wait for a key, so the note is already made if the run ends there.
  module.noteIncomplete("the report is incomplete: its line lists filled the string store of " +
                        std::to_string(stringSpaceSetting(module.host().settings())) + " bytes (TX_STRING_SPACE)");
  module.useHighlightColour();
  attentionTone(module);
  showText(module, 12, 17, kOutOfMemoryReportIncomplete);
  showText(module, 14, 17, "          PRESS ANY KEY TO CONTINUE         ");
  module.useNormalColour();
  waitForKeyAfterWarning(module);
  blankText(module, 12, 3, 75);
  blankText(module, 14, 3, 75);
  showKeyLegend(module);  // blanks row 12 from column 12 first
}

}  // namespace tx::form4562

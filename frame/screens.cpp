/*
 * Draws the framed screen the modules work in and handles the keys that answer their prompts.
 * Drawing goes through the module's console, in its normal colour for the frame. The waits build
 * on one another, down to a single key read.
 */
#include "frame/screens.h"

#include <string>

#include "frame/dos_services.h"
#include "frame/function_library.h"

namespace tx {

using namespace box;

void showFramedScreen(Module& module) {
  host::Console& console = module.console();
  module.useNormalColour();
  console.clear();
  console.setCursorVisible(false);
  // 76 characters and two corners span columns 2 to 79, in line with the side bars.
  const std::string line(76, kHorizontal);
  console.printAt(1, 2, kTopLeft + line + kTopRight);
  for (int row = 2; row <= 20; ++row) {
    console.printAt(row, 2, std::string(1, kVertical));
    console.printAt(row, 79, std::string(1, kVertical));
  }
  console.printAt(21, 2, kBottomLeft + line + kBottomRight);
}

// The window starts at row 3, so row 2 keeps its text, and the side bars lie just outside it.
void clearFrameInterior(Module& module) {
  // The attribute is the background colour number as configured, used as
  // the whole attribute byte.
  dos::scrollWindow(module.console(), packedPosition(3, 3), packedPosition(20, 78), 0, 0, module.params().background);
}

void showText(Module& module, int row, int column, std::string_view text) {
  module.console().printAt(row, column, text);
}

// The count must not be negative, as the cast would make it a huge length.
void blankText(Module& module, int row, int column, int count) {
  module.console().printAt(row, column, std::string(static_cast<std::size_t>(count), ' '));
}

void attentionTone(Module& module) { module.console().tone(kAttentionFrequency, kAttentionTicks); }

host::Key waitForKey(Module& module) { return module.console().readKey(); }

// Keys typed before the warning appeared are thrown away, so they cannot answer it unseen.
host::Key waitForKeyAfterWarning(Module& module) {
  module.console().discardTypeAhead();
  return waitForKey(module);
}

// Any other key sounds the tone and the wait goes on; so does Esc unless escapeAnswers is set.
YesNo waitForYesNo(Module& module, bool escapeAnswers) {
  for (;;) {
    const host::Key key = waitForKey(module);
    if (escapeAnswers && key == host::keys::Esc) return YesNo::Escape;
    const std::uint8_t c = key.character();
    if (c == 'Y' || c == 'y') return YesNo::Yes;
    if (c == 'N' || c == 'n') return YesNo::No;
    attentionTone(module);
  }
}

}  // namespace tx

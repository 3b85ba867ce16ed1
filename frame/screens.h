#pragma once
// The screens every module draws: the double-line frame, the frame
// interior clear, texts at positions, and waiting for a key.
#include <string_view>

#include "frame/module.h"
#include "host/keys.h"

namespace tx {

// The double-line box characters (code page 437) of the framed screens.
namespace box {
inline constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
inline constexpr char kHorizontal = '\xCD', kVertical = '\xBA', kDividerLeft = '\xCC', kDividerRight = '\xB9';
}  // namespace box

// The title shown while a report sorts what it gathered.
inline constexpr std::string_view kSortingTitle = "S O R T I N G";

// Tones: frequency in Hz, duration in ticks of 1/18.2 s.
inline constexpr int kAttentionFrequency = 75;
inline constexpr int kAttentionTicks = 6;

// Normal colours, border = background, screen cleared, frame on rows 1-21,
// columns 2-79.
void showFramedScreen(Module& module);
// Blanks the frame interior through the window-scroll service.
void clearFrameInterior(Module& module);
void showText(Module& module, int row, int column, std::string_view text);
// Blanks `count` columns of a row from `column` on, in the current colours.
void blankText(Module& module, int row, int column, int count);
void attentionTone(Module& module);
// Waits for any key; the key read is returned.
host::Key waitForKey(Module& module);
// The same for a screen that warns of lost or incomplete work: keys typed
// before it was shown are discarded, so that it is seen before it is answered.
host::Key waitForKeyAfterWarning(Module& module);

enum class YesNo { Yes, No, Escape };
// The answer to a (Y/N) question on the screen: Y or N in either case, and
// Esc where `escapeAnswers`; any other key sounds the attention tone and is
// waited past.
YesNo waitForYesNo(Module& module, bool escapeAnswers);

}  // namespace tx

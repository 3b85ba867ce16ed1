#pragma once
// The pieces of the menu's screens, in the modules' look: the framed
// screen with a spaced title, centred texts, the message line, the two
// hint rows below the frame, and the questions that take one key.
#include <string>
#include <string_view>

#include "frame/module.h"
#include "frame/screens.h"

namespace tx::menu {

inline constexpr int kMessageRow = 19;
inline constexpr int kReturnRow = 20;
inline constexpr int kDescriptionRow = 22;
inline constexpr int kKeysRow = 23;

// The framed screen, the title on row 2 in the title colour and the
// subtitle (the company) on row 3.
void showMenuScreen(Module& module, std::string_view title, std::string_view subtitle);
void showCentred(Module& module, int row, std::string_view text);
// Text cut to `width` columns, padded with blanks to them.
std::string fitted(std::string_view text, std::size_t width);
// A label and a blank, filled with dots to `width` columns: "Name ......".
std::string dotted(std::string_view label, std::size_t width);

// Row 19: a refused answer in the error colour, with the attention tone.
void refuse(Module& module, std::string_view message);
void clearMessage(Module& module);
// Rows 22 and 23: what the field holds and which keys do what.
void showHints(Module& module, std::string_view description, std::string_view keys);

// The question on row 19 in the highlight colour; Y, N or Esc answer it,
// any other key sounds the tone.
YesNo askYesNo(Module& module, std::string_view question);
// "Press any key to return to the menu" on row 20; waits for a key.
void waitToReturn(Module& module);

}  // namespace tx::menu

#pragma once
// The Settings item: the settings file's values on one screen, each
// checked as it is left, saved into the file (its other lines and comments
// kept) when confirmed.
#include "frame/module.h"
#include "menu/settings.h"

namespace tx::menu {

// True when new settings were saved (and `settings` holds them).
bool editSettings(Module& module, Settings& settings, const Lookup& lookup);

}  // namespace tx::menu

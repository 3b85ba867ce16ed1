#pragma once
// The key-script format of scripted runs: tokens separated by white space,
// "#" to the end of a line is a comment. A token is one printable character
// or a key name in angle brackets (<ENTER>, <F10>, ...); "@N:" before a token
// presses it at the N-th keyboard check between two work steps instead of at
// the next input read.
#include <string_view>
#include <vector>

#include "host/keys.h"

namespace tx::host {

struct ScriptKey {
  Key key;
  int atWorkCheck = 0;  // 0: delivered at the next input read
};

// Throws HostSetupError naming the line of a token it does not know.
std::vector<ScriptKey> parseKeyScript(std::string_view text);

}  // namespace tx::host

#pragma once
// The key-script format of scripted runs: tokens separated by white space,
// "#" to the end of a line is a comment. A token is one printable character
// or a key name in angle brackets (<ENTER>, <F10>, ...); "@N:" before a token
// presses it at the N-th keyboard check between two work steps instead of at
// the next input read.
#include <cstddef>
#include <filesystem>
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

// The most a key script file may hold: far more than any run takes, and a
// bound for a file that never ends (/dev/zero).
inline constexpr std::size_t kMaxKeyScriptBytes = 1024 * 1024;

// Reads and parses the key script file (TX_KEYS): a regular file of at most
// kMaxKeyScriptBytes, opened without waiting. Throws HostSetupError for
// anything else.
std::vector<ScriptKey> readKeyScript(const std::filesystem::path& path);

}  // namespace tx::host

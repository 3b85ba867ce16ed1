/*
 * Turns the text of a key script into the list of keys a scripted run presses, in script order.
 * readKeyScript loads the file and hands its text to parseKeyScript, which cuts it into tokens and
 * counts lines; parseToken strips an "@N:" prefix and leaves the rest to namedKey or typedKey.
 * Those helpers answer nullopt for what they do not know, and parseKeyScript alone turns that into
 * a HostSetupError, since it knows the line.
 */
#include "host/key_script.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "host/cp437.h"
#include "host/file_handle.h"
#include "host/host_error.h"
#include "host/utf8.h"

namespace tx::host {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// Names are in upper case because namedKey raises the token to upper case before comparing; a
// lower-case entry would never match.
constexpr NamedKey kNamedKeys[] = {
    {"ENTER", keys::Enter},  {"ESC", keys::Esc},     {"TAB", keys::Tab},   {"S-TAB", keys::ShiftTab},
    {"BS", keys::Backspace}, {"SPACE", keys::Space}, {"LEFT", keys::Left}, {"RIGHT", keys::Right},
    {"UP", keys::Up},        {"DOWN", keys::Down},   {"HOME", keys::Home}, {"END", keys::End},
    {"INS", keys::Ins},      {"DEL", keys::Del},     {"PGUP", keys::PgUp}, {"PGDN", keys::PgDn},
};

std::optional<Key> namedKey(std::string_view name) {
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  for (const auto& entry : kNamedKeys)
    if (entry.name == upper) return entry.key;
  // "F10" gives function(10), extended code 256 + 68 = 324. "F11" and "F1X" fall through to
  // nullopt.
  if (upper.size() >= 2 && upper[0] == 'F') {
    int n = 0;
    auto [end, error] = std::from_chars(upper.data() + 1, upper.data() + upper.size(), n);
    if (error == std::errc{} && end == upper.data() + upper.size() && n >= 1 && n <= 10) return keys::function(n);
  }
  return std::nullopt;
}

// One character written in the script: ASCII as it stands, any other
// UTF-8 character as its code page 437 code.
std::optional<Key> typedKey(std::string_view token) {
  if (token.size() == 1) {
    unsigned char c = static_cast<unsigned char>(token[0]);
    // A blank separates tokens and so has to be written <SPACE>; control characters are refused.
    if (c > 32 && c < 127) return Key::character(c);
    return std::nullopt;
  }
  const Utf8Char character = decodeUtf8(token);
  // The token must be one character and no more: "ab" decodes to one byte out of two and is
  // refused.
  if (character.status != Utf8Char::Status::Complete || character.length != token.size()) return std::nullopt;
  // Codes 128-255 only: the glyphs of codes 1-31 and 127 (☺ for 1) are not
  // read as keys.
  const auto code = unicodeToCp437(character.codePoint);
  if (code && *code >= 128) return Key::character(*code);
  return std::nullopt;
}

std::optional<ScriptKey> parseToken(std::string_view token) {
  ScriptKey result;
  // The size test lets a lone "@" through as a typed character.
  if (token.size() > 1 && token[0] == '@') {
    std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto [end, error] = std::from_chars(token.data() + 1, token.data() + colon, result.atWorkCheck);
    // "@3:<ENTER>" gives check 3 and leaves "<ENTER>" to be read below. 0 is refused because
    // atWorkCheck 0 already means the next input read.
    if (error != std::errc{} || end != token.data() + colon || result.atWorkCheck < 1) return std::nullopt;
    token.remove_prefix(colon + 1);
  }
  std::optional<Key> key;
  // "<" and ">" alone are typed characters; "<>" holds no name and is refused by typedKey as two
  // characters.
  if (token.size() > 2 && token.front() == '<' && token.back() == '>')
    key = namedKey(token.substr(1, token.size() - 2));
  else key = typedKey(token);
  if (!key) return std::nullopt;
  result.key = *key;
  return result;
}

}  // namespace

std::vector<ScriptKey> parseKeyScript(std::string_view text) {
  std::vector<ScriptKey> script;
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    // Has to come before the isspace test, which would also take '\n' and leave it uncounted. The
    // comment branch stops in front of the '\n' for the same reason.
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else {
      // A token also ends at '#', so "A#B" is the key A and a comment.
      std::size_t start = i;
      while (i < text.size() && text[i] != '#' && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      std::string_view token = text.substr(start, i - start);
      auto key = parseToken(token);
      if (!key)
        throw HostSetupError("key script line " + std::to_string(line) + ": unknown key '" + std::string(token) + "'");
      script.push_back(*key);
    }
  }
  return script;
}

std::vector<ScriptKey> readKeyScript(const std::filesystem::path& path) {
  const FileHandle file = openRegularFile(path, O_RDONLY, "the key script");
  std::string text;
  if (const int error = readAllUpTo(file.fd(), kMaxKeyScriptBytes, text); error != 0)
    throw HostSetupError("cannot read the key script " + path.string() + ": " + std::strerror(error));
  // A file of exactly kMaxKeyScriptBytes is still accepted.
  if (text.size() > kMaxKeyScriptBytes)
    throw HostSetupError("the key script " + path.string() + " is larger than " +
                         std::to_string(kMaxKeyScriptBytes / 1024 / 1024) + " MiB");
  return parseKeyScript(text);
}

}  // namespace tx::host

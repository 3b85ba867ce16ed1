/*
 * The constructor goes through the bytes once and separates drawn characters from escape
 * sequences. SGR parameters are held back until the next drawn byte and then stored with its
 * offset in the text, which is how renditionBefore() finds them again. Cursor movements are
 * skipped, so characters sent one after the other are neighbours in the text wherever they stood
 * on the screen.
 */
#include "tests/terminal/terminal_output.h"

#include <algorithm>

namespace tx::host::testing {

namespace {

// A missing number counts as 0: "1;33" gives {1, 33} and "" gives {0}. The result is never empty,
// which the call of front() below relies on.
std::vector<int> parameters(const std::string& text) {
  std::vector<int> values;
  int value = 0;
  for (char c : text) {
    if (c == ';') {
      values.push_back(value);
      value = 0;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
    }
  }
  values.push_back(value);
  return values;
}

}  // namespace

TerminalOutput::TerminalOutput(const std::string& bytes) {
  bool lineDrawing = false;
  std::vector<int> pending;   // renditions since the last drawn character
  std::string lastCharacter;  // its bytes, for a repeat
  auto draw = [&](char c) {
    if (!pending.empty()) {
      stretches_.push_back({text.size(), pending});
      pending.clear();
    }
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    lastCharacter = continuation ? lastCharacter + c : std::string(1, c);
    text += c;
    if (lineDrawing) lineDrawingText += c;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x1b' && i + 1 < bytes.size()) {
      const char kind = bytes[i + 1];
      if (kind == '[') {
        std::size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        // A sequence cut off at the end of the output is dropped.
        if (end == bytes.size()) break;
        const std::string parameterText = bytes.substr(i + 2, end - i - 2);
        if (bytes[end] == 'm') {
          for (int value : parameters(parameterText)) {
            renditions.push_back(value);
            pending.push_back(value);
          }
        } else if (bytes[end] == 'b') {
          // A copy, because draw() changes lastCharacter while its bytes are being repeated.
          const std::string repeated = lastCharacter;
          for (int n = parameters(parameterText).front(); n > 0; --n) {
            for (char byte : repeated) draw(byte);
          }
        }
        i = end;
      } else if (kind == '(' && i + 2 < bytes.size()) {
        lineDrawing = bytes[i + 2] == '0';
        i += 2;
      } else {
        i += 1;  // a two-byte escape (keypad modes and the like)
      }
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      draw(c);
    }
  }
}

std::vector<int> TerminalOutput::renditionBefore(const std::string& drawn) const {
  const std::size_t at = text.find(drawn);
  if (at == std::string::npos) return {};
  // Offsets rise from stretch to stretch, so searching backwards finds the last one at or before
  // the match. If it starts earlier, no SGR came directly before the text.
  const auto stretch =
      std::find_if(stretches_.rbegin(), stretches_.rend(), [&](const Stretch& s) { return s.textStart <= at; });
  if (stretch == stretches_.rend() || stretch->textStart != at) return {};
  return stretch->renditions;
}

}  // namespace tx::host::testing

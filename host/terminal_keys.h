#pragma once
// Turning the bytes a terminal sends into keys. The terminal back end reads
// raw bytes and decodes them here, so that the same keys work whatever the
// terminal description says: escape sequences of xterm-like terminals, the
// Linux console, rxvt and screen/tmux, plus whatever the terminal's own
// description declares. Text arrives as UTF-8 and is mapped back to code
// page 437.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/keys.h"

namespace tx::host {

struct KeySequence {
  std::string bytes;  // starts with ESC
  Key key;
};

// The escape sequences common terminals send for the keys the modules use.
std::span<const KeySequence> commonKeySequences();

// Terminal-description capabilities naming the same keys (for example
// "kf1" for F1), so that a terminal's own sequences can be added.
struct KeyCapability {
  const char* name;
  Key key;
};
std::span<const KeyCapability> keyCapabilities();

// Collects bytes and hands out complete keys. A byte that may start a longer
// sequence (ESC, the first bytes of a sequence, a partial UTF-8 character) is
// held until the rest arrives or the caller declares the wait over: a lone
// ESC is the Esc key only once no more bytes follow in time.
class KeyDecoder {
 public:
  // Earlier sequences win over later ones with the same bytes.
  explicit KeyDecoder(std::vector<KeySequence> sequences);

  void feed(std::uint8_t byte);

  // The next complete key, consuming its bytes; nothing while the held bytes
  // are still incomplete. Unknown escape sequences and bytes that are no
  // key at all are dropped.
  std::optional<Key> next();

  // After next() has run dry: bytes are held that need more input to decide
  // (the caller waits briefly for them).
  bool waiting() const { return !pending_.empty(); }

  // No more bytes came in time: decode the held bytes as they stand.
  void expire() { expired_ = true; }

  void clear();

 private:
  enum class Outcome { Complete, Drop, NeedMore };
  struct Step {
    Outcome outcome;
    std::size_t length = 0;  // bytes consumed (Complete and Drop)
    Key key{};
  };
  Step decodeFront() const;
  Step decodeEscape() const;
  Step decodeUtf8() const;

  std::vector<KeySequence> sequences_;
  std::string pending_;
  bool expired_ = false;
};

}  // namespace tx::host

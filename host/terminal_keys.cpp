#include "host/terminal_keys.h"

#include "host/cp437.h"
#include "host/utf8.h"

namespace tx::host {

namespace {

constexpr char kEsc = '\x1b';

const std::vector<KeySequence> kCommonSequences = {
    // xterm, VT100 and their descendants (SS3 forms, also sent in
    // application cursor mode).
    {"\x1bOP", keys::function(1)},
    {"\x1bOQ", keys::function(2)},
    {"\x1bOR", keys::function(3)},
    {"\x1bOS", keys::function(4)},
    {"\x1bOA", keys::Up},
    {"\x1bOB", keys::Down},
    {"\x1bOC", keys::Right},
    {"\x1bOD", keys::Left},
    {"\x1bOH", keys::Home},
    {"\x1bOF", keys::End},
    {"\x1bOM", keys::Enter},
    // CSI forms: normal cursor mode, VT220-style editing keys.
    {"\x1b[A", keys::Up},
    {"\x1b[B", keys::Down},
    {"\x1b[C", keys::Right},
    {"\x1b[D", keys::Left},
    {"\x1b[H", keys::Home},
    {"\x1b[F", keys::End},
    {"\x1b[Z", keys::ShiftTab},
    {"\x1b[1~", keys::Home},
    {"\x1b[2~", keys::Ins},
    {"\x1b[3~", keys::Del},
    {"\x1b[4~", keys::End},
    {"\x1b[5~", keys::PgUp},
    {"\x1b[6~", keys::PgDn},
    {"\x1b[7~", keys::Home},  // rxvt
    {"\x1b[8~", keys::End},   // rxvt
    {"\x1b[11~", keys::function(1)},
    {"\x1b[12~", keys::function(2)},
    {"\x1b[13~", keys::function(3)},
    {"\x1b[14~", keys::function(4)},
    {"\x1b[15~", keys::function(5)},
    {"\x1b[17~", keys::function(6)},
    {"\x1b[18~", keys::function(7)},
    {"\x1b[19~", keys::function(8)},
    {"\x1b[20~", keys::function(9)},
    {"\x1b[21~", keys::function(10)},
    // The Linux console's F1-F5.
    {"\x1b[[A", keys::function(1)},
    {"\x1b[[B", keys::function(2)},
    {"\x1b[[C", keys::function(3)},
    {"\x1b[[D", keys::function(4)},
    {"\x1b[[E", keys::function(5)},
};

// clang-format off
constexpr KeyCapability kCapabilities[] = {
    {"kf1", keys::function(1)},
    {"kf2", keys::function(2)},
    {"kf3", keys::function(3)},
    {"kf4", keys::function(4)},
    {"kf5", keys::function(5)},
    {"kf6", keys::function(6)},
    {"kf7", keys::function(7)},
    {"kf8", keys::function(8)},
    {"kf9", keys::function(9)},
    {"kf10", keys::function(10)},
    {"kcbt", keys::ShiftTab},
    {"kich1", keys::Ins},
    {"kdch1", keys::Del},
    {"khome", keys::Home},
    {"kend", keys::End},
    {"kpp", keys::PgUp},
    {"knp", keys::PgDn},
    {"kcuu1", keys::Up},
    {"kcud1", keys::Down},
    {"kcub1", keys::Left},
    {"kcuf1", keys::Right},
    {"kent", keys::Enter},
};
// clang-format on

// The key a single byte below 128 gives, if any.
std::optional<Key> asciiKey(std::uint8_t byte) {
  switch (byte) {
    case '\r':
    case '\n': return keys::Enter;
    case '\b':
    case 0x7F: return keys::Backspace;
    case 0: return std::nullopt;
    default: return Key::character(byte);  // Tab and Ctrl+letter are their own codes, as on the PC
  }
}

}  // namespace

std::span<const KeySequence> commonKeySequences() { return kCommonSequences; }

std::span<const KeyCapability> keyCapabilities() { return kCapabilities; }

KeyDecoder::KeyDecoder(std::vector<KeySequence> sequences) : sequences_(std::move(sequences)) {}

void KeyDecoder::feed(std::uint8_t byte) {
  pending_ += static_cast<char>(byte);
  expired_ = false;
}

void KeyDecoder::clear() {
  pending_.clear();
  expired_ = false;
}

std::optional<Key> KeyDecoder::next() {
  while (!pending_.empty()) {
    const Step step = decodeFront();
    if (step.outcome == Outcome::NeedMore) return std::nullopt;
    pending_.erase(0, step.length);
    if (step.outcome == Outcome::Complete) return step.key;
  }
  return std::nullopt;
}

KeyDecoder::Step KeyDecoder::decodeFront() const {
  const auto byte = static_cast<std::uint8_t>(pending_[0]);
  if (byte == kEsc) return decodeEscape();
  if (byte >= 0x80) return decodeUtf8();
  if (auto key = asciiKey(byte)) return {Outcome::Complete, 1, *key};
  return {Outcome::Drop, 1};
}

KeyDecoder::Step KeyDecoder::decodeEscape() const {
  const Step bareEsc{Outcome::Complete, 1, keys::Esc};
  if (pending_.size() == 1) return expired_ ? bareEsc : Step{Outcome::NeedMore};

  const KeySequence* match = nullptr;
  bool longerPossible = false;
  for (const KeySequence& sequence : sequences_) {
    if (pending_.starts_with(sequence.bytes)) {
      if (match == nullptr || sequence.bytes.size() > match->bytes.size()) match = &sequence;
    } else if (sequence.bytes.starts_with(pending_)) {
      longerPossible = true;
    }
  }
  if (longerPossible && !expired_) return {Outcome::NeedMore};
  if (match != nullptr) return {Outcome::Complete, match->bytes.size(), match->key};

  const auto unknownKey = [](std::size_t length) { return Step{Outcome::Complete, length, keys::Unknown}; };
  const char introducer = pending_[1];
  // Esc then a digit, typed within the escape delay: F1-F10 (0 is F10), for
  // terminals that keep the function keys for themselves.
  if (introducer >= '0' && introducer <= '9')
    return {Outcome::Complete, 2, keys::function(introducer == '0' ? 10 : introducer - '0')};
  // A sequence of a key with no meaning here (Ctrl+arrow, F11, ...) is one
  // unknown key, so that its tail does not arrive as typed characters.
  if (introducer == 'O') {
    if (pending_.size() >= 3) return unknownKey(3);
    return expired_ ? bareEsc : Step{Outcome::NeedMore};
  }
  if (introducer == '[') {
    // Parameter and intermediate bytes, then one final byte.
    for (std::size_t i = 2; i < pending_.size(); ++i) {
      const auto c = static_cast<std::uint8_t>(pending_[i]);
      if (c >= 0x40 && c <= 0x7E) return unknownKey(i + 1);
      if (c < 0x20 || c > 0x3F) return bareEsc;  // not a sequence after all
    }
    return expired_ ? bareEsc : Step{Outcome::NeedMore};
  }
  // Esc twice: the first is the Esc key. Esc and any other key at once is
  // how terminals send Alt+key: one unknown key, not Esc.
  if (introducer == kEsc) return bareEsc;
  return unknownKey(2);
}

KeyDecoder::Step KeyDecoder::decodeUtf8() const {
  const Utf8Char character = host::decodeUtf8(pending_);
  switch (character.status) {
    case Utf8Char::Status::Incomplete:
      return expired_ ? Step{Outcome::Drop, character.length} : Step{Outcome::NeedMore};
    case Utf8Char::Status::Malformed: return {Outcome::Drop, character.length};
    case Utf8Char::Status::Complete: break;
  }
  if (auto code = unicodeToCp437(character.codePoint))
    return {Outcome::Complete, character.length, Key::character(*code)};
  return {Outcome::Drop, character.length};
}

}  // namespace tx::host

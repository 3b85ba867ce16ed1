#pragma once
// Keys as the modules see them: an ordinary key is its character code
// (0-255); an extended key is 256 plus its PC scan code.
#include <cstdint>

namespace tx::host {

struct Key {
  std::uint16_t value = 0;

  constexpr bool isExtended() const { return value >= 256; }
  constexpr std::uint8_t character() const { return isExtended() ? 0 : static_cast<std::uint8_t>(value); }
  friend constexpr bool operator==(Key, Key) = default;

  static constexpr Key extended(std::uint8_t scan) { return Key{static_cast<std::uint16_t>(256 + scan)}; }
  static constexpr Key character(std::uint8_t ch) { return Key{ch}; }
};

namespace keys {
inline constexpr Key Backspace{8};
inline constexpr Key Tab{9};
inline constexpr Key Enter{13};
inline constexpr Key Esc{27};
inline constexpr Key Space{32};
inline constexpr Key ShiftTab = Key::extended(15);
// F1..F10 are scan codes 59..68.
constexpr Key function(int n) { return Key::extended(static_cast<std::uint8_t>(58 + n)); }
inline constexpr Key F1 = function(1);
inline constexpr Key F10 = function(10);
inline constexpr Key Home = Key::extended(71);
inline constexpr Key Up = Key::extended(72);
inline constexpr Key PgUp = Key::extended(73);
inline constexpr Key Left = Key::extended(75);
inline constexpr Key Right = Key::extended(77);
inline constexpr Key End = Key::extended(79);
inline constexpr Key Down = Key::extended(80);
inline constexpr Key PgDn = Key::extended(81);
inline constexpr Key Ins = Key::extended(82);
inline constexpr Key Del = Key::extended(83);
// A key the terminal sends that has no PC meaning here (Alt+key, F11, F12,
// Ctrl+arrow, ...): it answers a prompt that takes any key, and nothing else.
inline constexpr Key Unknown = Key::extended(255);
}  // namespace keys

}  // namespace tx::host

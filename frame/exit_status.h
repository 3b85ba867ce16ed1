#pragma once
// The exit statuses of the modules, which the menu program reads back: 0
// handed over to the menu program (or ended normally), and these. A stop
// signal ends with 128 + the signal (host::stopExitStatus).
namespace tx {

inline constexpr int kExitFatal = 1;         // stopped on a fatal error
inline constexpr int kExitSetUpError = 2;    // usage or host set-up error
inline constexpr int kExitScriptRanOut = 3;  // the key script had no key left for a prompt
// Ended normally but left something incomplete (an output or a printout cut
// short, a report of part of the company), when no menu program takes over.
inline constexpr int kExitIncomplete = 4;

}  // namespace tx

#pragma once
// The steps the pseudo-terminal tests share: starting the probe, quitting
// it, and what they compare.
#include <termios.h>

#include <string>
#include <vector>

#include "host/keys.h"
#include "tests/terminal/probe_process.h"

namespace tx::host::testing {

inline constexpr Milliseconds kPatience{5000};  // bound for anything that should be quick

// The probe's frame line, code page 437 201, 8 x 205, 187: ╔════════╗ in UTF-8.
std::string frameLine();

// The probe's report line for a key.
std::string keyLine(Key key);

// The probe reading keys, with these options.
ProbeSetup keysProbe(std::vector<std::string> options = {});

// Waits until the probe has the terminal and has drawn once.
void start(ProbeProcess& probe);

// start(), then waits until the first update is complete (its last step
// sets the cursor shape).
void startAndSettle(ProbeProcess& probe);

// Types q and expects the probe to end normally.
void quit(ProbeProcess& probe);

void expectSameModes(const termios& before, const termios& after);

}  // namespace tx::host::testing

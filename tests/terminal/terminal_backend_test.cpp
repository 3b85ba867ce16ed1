// The terminal back end in a real pseudo-terminal, driven through the probe
// program: what arrives as keys, what reaches the terminal, and the set-up
// errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "host/keys.h"
#include "tests/terminal/probe_process.h"
#include "tests/terminal/probe_steps.h"
#include "tests/terminal/terminal_output.h"

namespace tx::host::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// One probe takes all the presses in turn. Each report is read before the next press is sent, so
// the bare Esc cannot join with the bytes of the row after it.
TEST(TerminalBackend, DecodesWhatAnXtermSends) {
  struct Press {
    const char* what;
    std::string bytes;
    Key key;
  };
  // Characters are expected as code page 437 values: the UTF-8 bytes C3 A9 are e acute, which is
  // 130 there.
  const Press presses[] = {
      {"F1", "\x1bOP", keys::F1},
      {"Shift-Tab", "\x1b[Z", keys::ShiftTab},
      {"Esc", "\x1b", keys::Esc},
      {"Ins", "\x1b[2~", keys::Ins},
      {"Up", "\x1b[A", keys::Up},
      {"Left in application mode", "\x1bOD", keys::Left},
      {"F10", "\x1b[21~", keys::F10},
      {"Linux console F1", "\x1b[[A", keys::F1},
      {"letter", "a", Key::character('a')},
      {"capital", "Z", Key::character('Z')},
      {"digit", "7", Key::character('7')},
      {"Enter", "\r", keys::Enter},
      {"Backspace", "\x7f", keys::Backspace},
      {"e acute", "\xC3\xA9", Key::character(130)},
  };
  ProbeProcess probe(keysProbe());
  start(probe);
  for (const Press& press : presses) {
    SCOPED_TRACE(press.what);
    const Clock::time_point sent = Clock::now();
    probe.send(press.bytes);
    EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(press.key));
    // Esc also begins the longer sequences, so its report has to wait for the escape delay, 100 ms
    // by default. The limit of 200 ms leaves as much again for the way there and back.
    if (press.key == keys::Esc) {
      EXPECT_LT(Clock::now() - sent, 200ms) << "a bare Esc must answer at once";
    }
  }
  quit(probe);
}

// ESCDELAY sets how long the rest of a sequence may take: over a slow link
// F10's bytes come 150 ms apart and are still F10 with a delay of 400 ms.
TEST(TerminalBackend, EscapeDelayFollowsEscdelay) {
  ProbeSetup setup = keysProbe();
  setup.environment.push_back("ESCDELAY=400");
  ProbeProcess probe(setup);
  start(probe);
  // The pause of 150 ms is longer than the default delay of 100 ms and shorter than the 400 ms set
  // above, so F10 comes out only if ESCDELAY is obeyed.
  probe.send("\x1b");
  std::this_thread::sleep_for(150ms);
  probe.send("[21~");
  EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(keys::F10));
  const Clock::time_point sent = Clock::now();
  probe.send("\x1b");
  EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(keys::Esc));
  // The limit lies between the default of 100 ms and the 400 ms set, so a reader that ignored
  // ESCDELAY would answer too early and fail here.
  EXPECT_GE(Clock::now() - sent, 350ms) << "a bare Esc waits out the delay";
  quit(probe);
}

// Five keys go out in one write, as 1, 1, 3, 4 and 1 bytes. With no pauses to separate them, the
// reader has to find each end from the bytes alone, and the c after the ~ must stay a key of its
// own.
TEST(TerminalBackend, KeysTypedTogetherArriveInOrder) {
  ProbeProcess probe(keysProbe());
  start(probe);
  probe.send("ab\x1bOP\x1b[3~c");
  for (Key key : {Key::character('a'), Key::character('b'), keys::F1, keys::Del, Key::character('c')}) {
    EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(key));
  }
  quit(probe);
}

TEST(TerminalBackend, DrawsCodePage437AsUnicodeAndGivesTheTerminalBack) {
  ProbeProcess probe(keysProbe());
  start(probe);
  EXPECT_TRUE(probe.waitForOutput("\x1b[2 q", 0, kPatience)) << "block cursor shape";
  quit(probe);
  const std::string& output = probe.output();
  // Searched in the interpreted text, not in the raw bytes: the terminal may be sent one line
  // character and a repeat count, which TerminalOutput expands to all eight.
  EXPECT_NE(TerminalOutput(output).text.find(frameLine()), std::string::npos);
  EXPECT_NE(output.find("\x1b[?1049l"), std::string::npos) << "leaves the alternate screen";
  EXPECT_NE(output.find("\x1b[0 q"), std::string::npos) << "gives the cursor its default shape back";
  expectSameModes(probe.initialModes(), probe.currentModes());
}

struct ColourCase {
  const char* name;
  std::string term;
  std::vector<std::string> options;
  std::vector<int> hello;  // SGR parameters that must come with "Hello" (bright yellow on blue)
  std::vector<int> plain;  // and with "Plain" (black on light grey)
  bool colours;            // whether colour parameters (30-37, 40-47, 90-97) may appear at all
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// its messages instead of the bytes of the struct.
void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

// The SGR codes for the default colours, 39 and 49, lie outside these ranges, so they may still be
// sent in the case without colours.
bool isColour(int parameter) {
  return (parameter >= 30 && parameter <= 37) || (parameter >= 40 && parameter <= 47) ||
         (parameter >= 90 && parameter <= 97);
}

// Each wanted parameter must be among those sent just before the text. Their order is free and
// others may stand with them, such as a reset.
void expectRendition(const TerminalOutput& output, const std::string& drawn, const std::vector<int>& wanted) {
  const std::vector<int> rendition = output.renditionBefore(drawn);
  for (int parameter : wanted) {
    EXPECT_NE(std::find(rendition.begin(), rendition.end(), parameter), rendition.end())
        << drawn << " lacks SGR " << parameter << "; has " << ::testing::PrintToString(rendition);
  }
}

class TerminalColours : public ::testing::TestWithParam<ColourCase> {};

// The output is read after quit(), when the probe has ended, so the search for colour parameters
// covers the whole run, including what is sent on leaving.
TEST_P(TerminalColours, ShowTheAttributes) {
  ProbeSetup setup = keysProbe(GetParam().options);
  setup.term = GetParam().term;
  ProbeProcess probe(setup);
  start(probe);
  quit(probe);
  const TerminalOutput output(probe.output());
  expectRendition(output, "Hello", GetParam().hello);
  expectRendition(output, "Plain", GetParam().plain);
  if (!GetParam().colours) {
    EXPECT_EQ(std::find_if(output.renditions.begin(), output.renditions.end(), isColour), output.renditions.end());
  }
}

// SGR: 1 bold, 7 reverse video, 30 + n foreground, 40 + n background,
// 90 + n bright foreground (n: 0 black, 3 yellow, 4 blue, 7 white).
const ColourCase kColourCases[] = {
    {"EightColours", "xterm", {}, {1, 33, 44}, {30, 47}, true},
    {"SixteenColours", "xterm-256color", {}, {93, 44}, {30, 47}, true},
    // Without colours the grey background turns into reverse video.
    {"NoColour", "xterm", {"--no-colour"}, {1}, {7}, false},
};

// The case names become part of the test names, so they must be unique and hold only characters
// GoogleTest accepts there, hence no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Terminals, TerminalColours, ::testing::ValuesIn(kColourCases),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

// The C locale rules out UTF-8. The expected text is l, eight times q, and k: the same ten cells
// as frameLine().
TEST(TerminalBackend, WithoutUtf8FramesUseTheLineDrawingSet) {
  ProbeSetup setup = keysProbe();
  setup.locale = "C";
  ProbeProcess probe(setup);
  start(probe);
  quit(probe);
  // In the VT100 line-drawing set l, q and k are the corners and the line.
  EXPECT_NE(TerminalOutput(probe.output()).lineDrawingText.find("lqqqqqqqqk"), std::string::npos);
  // Testing the top bit gives the same answer whether char is signed or not.
  EXPECT_EQ(std::find_if(probe.output().begin(), probe.output().end(), [](char c) { return c & 0x80; }),
            probe.output().end())
      << "nothing but ASCII";
}

TEST(TerminalBackend, RedrawsWhenTheTerminalIsResized) {
  ProbeProcess probe(keysProbe());
  // The first update must be complete before the size of the output is noted. Otherwise its
  // remaining bytes would count as part of the redraw.
  startAndSettle(probe);
  const std::size_t before = probe.output().size();
  probe.resize(30, 100);
  EXPECT_TRUE(probe.waitForOutput("Hello", before, kPatience));
  // There is no further wait for the frame, so this counts on its top line being sent before
  // "Hello".
  EXPECT_NE(TerminalOutput(probe.output().substr(before)).text.find(frameLine()), std::string::npos);
  quit(probe);
}

TEST(TerminalBackend, ToneRingsTheBellUnlessQuiet) {
  for (bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "quiet" : "sounding");
    ProbeProcess probe(keysProbe(quiet ? std::vector<std::string>{"--quiet"} : std::vector<std::string>{}));
    start(probe);
    probe.send("t");
    EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(Key::character('t')));
    probe.send("x");  // the tone is over once the next key is taken
    EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(Key::character('x')));
    quit(probe);
    // One comparison serves both runs: the bell must be somewhere in the output when sounding and
    // nowhere in it when quiet.
    EXPECT_EQ(probe.output().find('\a') != std::string::npos, !quiet);
  }
}

TEST(TerminalBackend, DiscardThrowsAwayKeysTypedAhead) {
  ProbeProcess probe(keysProbe());
  start(probe);
  probe.send("d");
  // Reading this report first makes sure that d has been taken, so the keys that follow arrive
  // during the busy time and not ahead of it.
  EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(Key::character('d')));
  probe.send("xyz\x1bOP");  // typed while the probe is busy for half a second
  EXPECT_EQ(probe.nextReportLine(kPatience), "discarded");
  probe.send("k");
  // A key that survived the discard would be reported before k and fail this comparison.
  EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(Key::character('k')));
  quit(probe);
}

// The reply to q is a line of counts here, not the plain key line, so quit() does not fit and the
// test reads the reply and the exit status itself.
TEST(TerminalBackend, WorkChecksAreCheapAndCoalesced) {
  ProbeSetup setup;
  setup.arguments = {"poll"};
  ProbeProcess probe(setup);
  ASSERT_EQ(probe.nextReportLine(kPatience), "ready");
  ASSERT_TRUE(probe.waitForOutput("Hello", 0, kPatience));
  const std::size_t before = probe.output().size();
  // No report is expected, so this call waits the full 500 ms and gives the probe that long to
  // work.
  EXPECT_FALSE(probe.nextReportLine(500ms).has_value());  // working, while its counter changes on every check
  const Clock::time_point sent = Clock::now();
  probe.send("q");
  const std::optional<std::string> line = probe.nextReportLine(kPatience);
  EXPECT_LT(Clock::now() - sent, 200ms) << "a key pressed during work is seen at once";
  ASSERT_TRUE(line.has_value());
  long key = 0;
  long polls = 0;
  long ms = 0;
  // A result of 3 means that all three numbers were read; with fewer, the checks below would use
  // the zeros set above.
  ASSERT_EQ(std::sscanf(line->c_str(), "key %ld polls %ld ms %ld", &key, &polls, &ms), 3) << *line;
  EXPECT_EQ(key, 'q');
  EXPECT_EQ(probe.waitForExit(kPatience), 0);
  // Taken after the exit, so it includes what is written on leaving. The upper limit below is 10
  // bytes per millisecond: a run of 500 ms must stay under 5000 bytes, or 200 for each of about 25
  // updates.
  const std::size_t written = probe.output().size() - before;
  EXPECT_GT(polls, 1000) << "checks must be cheap";
  EXPECT_GT(written, 0u) << "the screen is shown while working";
  // Shown about every 20 ms: a few dozen bytes each time, nowhere near one
  // update per check.
  EXPECT_LT(written, static_cast<std::size_t>(10 * ms)) << written << " bytes in " << ms << " ms";
}

struct SetupErrorCase {
  const char* name;
  ProbeSetup setup;
  std::string message;  // part of the one-line message
};

void PrintTo(const SetupErrorCase& c, std::ostream* out) { *out << c.name; }

class TerminalSetupErrors : public ::testing::TestWithParam<SetupErrorCase> {};

// start() is not used because the first report line is the error itself, in place of "ready".
TEST_P(TerminalSetupErrors, StopWithAMessageAndLeaveTheTerminalAlone) {
  ProbeProcess probe(GetParam().setup);
  const std::optional<std::string> line = probe.nextReportLine(kPatience);
  ASSERT_TRUE(line.has_value());
  EXPECT_TRUE(line->starts_with("error ")) << *line;
  EXPECT_NE(line->find(GetParam().message), std::string::npos) << *line;
  EXPECT_EQ(probe.waitForExit(kPatience), 2);
  // substr(6) cuts off "error ", six characters, so the rest of the report must appear word for
  // word after the program's name.
  EXPECT_NE(probe.output().find("terminal_probe: " + line->substr(6)), std::string::npos) << "shown on standard error";
  if (GetParam().setup.terminal) expectSameModes(probe.initialModes(), probe.currentModes());
}

// Starts from the usual keysProbe() setup, so a case states only what differs. The parameter is a
// plain function pointer, which means the lambdas in the table cannot capture anything.
ProbeSetup setupWith(void (*change)(ProbeSetup&)) {
  ProbeSetup setup = keysProbe();
  change(setup);
  return setup;
}

// TooNarrow lacks a single column and SizeFromTheEnvironmentTooSmall a single row, so the two test
// both edges of the 80 x 25 minimum.
const SetupErrorCase kSetupErrors[] = {
    {"NoTerminal", setupWith([](ProbeSetup& s) { s.terminal = false; }), "must be a terminal"},
    {"WindowTooSmall", setupWith([](ProbeSetup& s) { s.rows = 20, s.columns = 60; }),
     "the terminal is 60 x 20 (columns x rows); it must be at least 80 x 25"},
    {"TooNarrow", setupWith([](ProbeSetup& s) { s.columns = 79; }), "the terminal is 79 x 25"},
    {"SizeFromTheEnvironmentTooSmall", setupWith([](ProbeSetup& s) {
       // The expected message says 80 x 24, so these variables must win over the window's own
       // size, which keeps its default of 25 rows.
       s.environment = {"LINES=24", "COLUMNS=80"};
     }),
     "the terminal is 80 x 24"},
    {"UnknownTerminalType", setupWith([](ProbeSetup& s) { s.term = "no-such-terminal"; }),
     "unknown terminal type \"no-such-terminal\""},
    {"NoTerminalType", setupWith([](ProbeSetup& s) { s.term = ""; }), "TERM is not set"},
    {"TerminalCannotPositionTheCursor", setupWith([](ProbeSetup& s) { s.term = "dumb"; }),
     "cannot position the cursor"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TerminalSetupErrors, ::testing::ValuesIn(kSetupErrors),
                         [](const ::testing::TestParamInfo<SetupErrorCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TerminalBackend, TooSmallWindowIsRefusedBeforeTheScreenIsTouched) {
  ProbeSetup setup = keysProbe();
  setup.rows = 20;
  setup.columns = 60;
  ProbeProcess probe(setup);
  EXPECT_EQ(probe.waitForExit(kPatience), 2);
  // Cursor, colour and alternate-screen sequences begin with ESC [, so none may appear; the plain
  // error message does not disturb the search.
  EXPECT_EQ(probe.output().find("\x1b["), std::string::npos) << "no control sequence reached the terminal";
}

}  // namespace
}  // namespace tx::host::testing

// The files of a scripted run that its settings name: the key script
// (TX_KEYS) and the screen log (TX_SCREEN). Only regular files are taken,
// opened without waiting; anything else is a set-up error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#include "host/host.h"
#include "host/host_error.h"
#include "host/key_script.h"
#include "tests/support/address_space_limit.h"
#include "tests/support/console_support.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace tx::host {
namespace {

constexpr int kRefused = 0;
constexpr int kTaken = 1;

// Opens a scripted host in a child process, bounded in time and memory so
// that an open that waits or a read that never ends fails the test instead
// of hanging it: exits kRefused for a set-up error, kTaken when it opened.
[[noreturn]] void openScriptedHost(HostSettings settings) {
  ::alarm(5);
  if (!test::limitAddressSpaceBeyondUse(rlim_t{256} << 20)) std::_Exit(10);
  try {
    Host::open(std::move(settings));
  } catch (const HostSetupError&) {
    std::_Exit(kRefused);
  }
  std::_Exit(kTaken);
}

TEST(ScriptFiles, OnlyRegularFilesAreTakenAndAKeyScriptOfAtMostOneMebibyte) {
  test::TempDir dir;
  for (const char* fifo : {"keys.fifo", "screens.fifo"}) ASSERT_EQ(::mkfifo((dir / fifo).c_str(), 0644), 0);
  test::writeFile(dir / "keys", "");
  test::writeFile(dir / "largest", std::string(kMaxKeyScriptBytes, ' '));
  test::writeFile(dir / "too-large", std::string(kMaxKeyScriptBytes + 1, ' '));
  struct Case {
    std::filesystem::path keys;
    std::optional<std::filesystem::path> screens;
    int outcome;
  };
  const Case cases[] = {
      {dir / "keys.fifo", {}, kRefused},  // no writer: the open must not wait for one
      {"/dev/zero", {}, kRefused},        // a device that never ends
      {dir.path(), {}, kRefused},         // a folder
      {dir / "missing", {}, kRefused},
      {dir / "too-large", {}, kRefused},
      {dir / "largest", {}, kTaken},
      {dir / "keys", dir / "screens.fifo", kRefused},  // no reader: the open must not wait for one
      {dir / "keys", "/dev/full", kRefused},           // a device that takes nothing
      {dir / "keys", dir.path(), kRefused},
      {dir / "keys", dir / "screens.txt", kTaken},  // made anew
  };
  for (const Case& c : cases) {
    HostSettings settings;
    settings.keyScript = c.keys;
    settings.screenLog = c.screens;
    EXPECT_EXIT(openScriptedHost(settings), ::testing::ExitedWithCode(c.outcome), "")
        << c.keys << " " << c.screens.value_or("");
  }
}

TEST(ScriptFiles, AScreenLogThatFailsLaterKeepsWholeScreensAndSaysWhatWasLost) {
  test::TempDir dir;
  const std::filesystem::path log = dir / "screens.txt";
  Console console = test::scriptedConsole("a b", log);
  console.printAt(1, 1, "first");
  console.readKey();  // screen 1 goes out whole
  const auto oneScreen = std::filesystem::file_size(log);
  EXPECT_EQ(console.lostOutput(), "");
  {
    test::FileSizeLimit limit(oneScreen + 10);  // the next screen does not fit
    console.readKey();
    console.tone(800, 1);  // nothing more is appended once a write failed
  }
  EXPECT_EQ(std::filesystem::file_size(log), oneScreen);
  EXPECT_EQ(console.lostOutput(),
            "the screen log " + log.string() + " is incomplete: writing it failed after 1 screen (File too large)");
}

}  // namespace
}  // namespace tx::host

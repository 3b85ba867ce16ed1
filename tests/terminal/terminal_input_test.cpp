// The keyboard reader on a pipe instead of a terminal: bytes in, keys out,
// the escape delay, resize notices and the end of input.
#include "host/terminal_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/host_error.h"
#include "tests/terminal/key_printing.h"

namespace tx::host {
namespace {

using namespace std::chrono_literals;

constexpr int kEscapeDelayMs = 100;  // the default of ESCDELAY

class TerminalInputTest : public ::testing::Test {
 protected:
  TerminalInputTest() {
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    const auto common = commonKeySequences();
    input_.emplace(readEnd_, std::vector<KeySequence>(common.begin(), common.end()), resizes_, kEscapeDelayMs);
  }
  ~TerminalInputTest() override {
    close(readEnd_);
    if (writeEnd_ >= 0) close(writeEnd_);
  }

  void type(const std::string& bytes) {
    ASSERT_EQ(write(writeEnd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void hangUp() {
    close(writeEnd_);
    writeEnd_ = -1;
  }
  // Waits for keys while `bytes` are typed half an escape delay later.
  void readWhileTyping(const std::string& bytes) {
    std::thread typist([this, bytes] {
      std::this_thread::sleep_for(std::chrono::milliseconds(kEscapeDelayMs / 2));
      type(bytes);
    });
    EXPECT_FALSE(input_->read(true));
    typist.join();
  }
  std::vector<Key> keptKeys() {
    std::vector<Key> keys;
    while (std::optional<Key> key = input_->take()) keys.push_back(*key);
    return keys;
  }

  int readEnd_ = -1;
  int writeEnd_ = -1;
  ResizeWatch resizes_;
  std::optional<TerminalInput> input_;
};

TEST_F(TerminalInputTest, ReadsWhatIsThereWithoutWaiting) {
  EXPECT_FALSE(input_->read(false));
  EXPECT_FALSE(input_->take().has_value());
  type("a\x1bOP\r");
  EXPECT_FALSE(input_->read(false));
  EXPECT_EQ(keptKeys(), (std::vector<Key>{Key::character('a'), keys::F1, keys::Enter}));
}

TEST_F(TerminalInputTest, BareEscArrivesAfterAShortDelay) {
  type("\x1b");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(input_->read(true));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms);
  EXPECT_EQ(keptKeys(), std::vector<Key>{keys::Esc});
}

// A slow link: the rest of F10's sequence comes within the delay, so it is
// F10, not Esc followed by "[21~" as typed characters.
TEST_F(TerminalInputTest, SequenceSplitWithinTheDelayIsOneKey) {
  type("\x1b");
  readWhileTyping("[21~");
  EXPECT_FALSE(input_->read(false));
  EXPECT_EQ(keptKeys(), std::vector<Key>{keys::F10});
}

// Esc then a digit within the delay is a function key; a digit that comes
// after it is Esc and the digit.
TEST_F(TerminalInputTest, EscThenDigitIsAFunctionKeyOnlyWithinTheDelay) {
  type("\x1b");
  readWhileTyping("0");
  EXPECT_FALSE(input_->read(false));
  EXPECT_EQ(keptKeys(), std::vector<Key>{keys::F10});

  type("\x1b");
  EXPECT_FALSE(input_->read(true));  // the delay passes: Esc
  type("1");
  EXPECT_FALSE(input_->read(false));
  EXPECT_EQ(keptKeys(), (std::vector<Key>{keys::Esc, Key::character('1')}));
}

TEST_F(TerminalInputTest, WaitingEndsAtOnceWhileKeysAreKept) {
  type("ab");
  EXPECT_FALSE(input_->read(true));
  EXPECT_EQ(input_->take(), Key::character('a'));
  EXPECT_FALSE(input_->read(true));  // 'b' is still kept: no wait
  EXPECT_EQ(input_->take(), Key::character('b'));
}

TEST_F(TerminalInputTest, WaitingEndsWhenTheSizeChanges) {
  ASSERT_EQ(raise(SIGWINCH), 0);
  EXPECT_TRUE(input_->read(true));
  EXPECT_FALSE(input_->read(false)) << "the notice is taken once";
}

TEST_F(TerminalInputTest, DiscardDropsKeptKeys) {
  type("xy");
  EXPECT_FALSE(input_->read(false));
  input_->discard();
  EXPECT_FALSE(input_->take().has_value());
  type("z");
  EXPECT_FALSE(input_->read(false));
  EXPECT_EQ(keptKeys(), std::vector<Key>{Key::character('z')});
}

TEST_F(TerminalInputTest, EndOfInputIsASetupError) {
  hangUp();
  EXPECT_THROW((void)input_->read(true), HostSetupError);
}

}  // namespace
}  // namespace tx::host

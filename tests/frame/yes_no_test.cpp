// The answer to a (Y/N) question: which keys answer it, and the attention
// tone for every key that does not.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "frame/screens.h"
#include "host/host.h"
#include "host/keys.h"
#include "tests/support/console_support.h"
#include "tests/support/parameter_block_builder.h"

namespace tx {
namespace {

namespace keys = host::keys;
using host::Key;

constexpr Key letter(char c) { return Key::character(static_cast<std::uint8_t>(c)); }

TEST(YesNo, YOrNInEitherCaseAnswerAndEscOnlyWhereItIsAnAnswer) {
  struct Row {
    const char* what;
    std::deque<Key> keys;
    bool escapeAnswers;
    YesNo answer;
    std::size_t tones;  // of 75 Hz for 6 ticks
  };
  const std::vector<Row> rows = {
      {"y", {letter('y')}, false, YesNo::Yes, 0},
      {"N", {letter('N')}, true, YesNo::No, 0},
      {"other keys first", {letter('x'), keys::Enter, keys::F10, letter('1'), letter('Y')}, false, YesNo::Yes, 4},
      {"Esc that is no answer", {keys::Esc, letter('n')}, false, YesNo::No, 1},
      {"Esc that answers", {letter('z'), keys::Esc}, true, YesNo::Escape, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    test::Recording recording;
    host::Host host(host::HostSettings{},
                    std::make_unique<test::RecordingBackend>(row.keys, std::deque<Key>{}, recording));
    Module module(host, ParameterBlock::parse(test::standardParameterBlock()));
    EXPECT_EQ(waitForYesNo(module, row.escapeAnswers), row.answer);
    const std::vector<std::pair<int, double>> tones(row.tones, {75, 6});
    EXPECT_EQ(recording.tones, tones);
    EXPECT_EQ(recording.screens.size(), row.keys.size());  // every key was read, none left over
  }
}

}  // namespace
}  // namespace tx

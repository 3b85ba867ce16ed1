#pragma once
// A light reading of what a program wrote to an xterm-like terminal: the
// characters it drew and the renditions (SGR parameters) it chose, enough to
// check colours and line drawing without matching exact byte strings.
#include <string>
#include <vector>

namespace tx::host::testing {

struct TerminalOutput {
  explicit TerminalOutput(const std::string& bytes);

  // The characters drawn, in the order sent (UTF-8 as sent, repeats expanded).
  std::string text;
  // The characters drawn while the line-drawing set was selected (ESC ( 0).
  std::string lineDrawingText;
  // Every parameter of every SGR sequence (ESC [ ... m).
  std::vector<int> renditions;

  // The SGR parameters sent between the previous drawn character and the
  // first drawing of `drawn`; empty if it was not drawn.
  std::vector<int> renditionBefore(const std::string& drawn) const;

 private:
  struct Stretch {
    std::size_t textStart;  // where in `text` the characters after these renditions begin
    std::vector<int> renditions;
  };
  std::vector<Stretch> stretches_;
};

}  // namespace tx::host::testing

// The help a person reads in a terminal of 80 columns: every line fits, and
// the environment it lists is the host's own table, every variable of it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frame/program.h"
#include "host/host_settings.h"

namespace tx {
namespace {

std::string helpOf(const ProgramInfo& program) {
  std::vector<std::string> words = {std::string(program.name), "--help"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  const int status = runProgram(
      program,
      [](Module&) -> std::unique_ptr<Report> {
        ADD_FAILURE() << "--help runs no report";
        return nullptr;
      },
      2, argv.data());
  EXPECT_EQ(status, 0);
  return testing::internal::GetCapturedStdout();
}

TEST(ProgramHelp, FitsEightyColumnsAndListsTheWholeEnvironment) {
  // The longest name and a purpose longer than a line, as the modules have.
  const ProgramInfo program{
      "TXASCII", "Prints the federal depreciation return (Form 4562, Form 4562-A and attachment schedules)."};
  const std::string help = helpOf(program);
  std::istringstream lines(help);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_LE(line.size(), 80u) << line;
  }
  EXPECT_GT(count, 20);
  EXPECT_NE(help.find("Prints the federal depreciation return (Form 4562, Form 4562-A and attachment\nschedules)."),
            std::string::npos)
      << "the purpose is wrapped at a blank";
  EXPECT_NE(help.find("(more in TXASCII(1)):"), std::string::npos) << "the help points to the program's manual page";
  for (const host::HostVariable& variable : host::hostVariables())
    EXPECT_NE(help.find("\n  " + std::string(variable.name) + " "), std::string::npos) << variable.name;
}

}  // namespace
}  // namespace tx

#pragma once
// The file, printer and device steps of the modules. Each has a stable name
// (used by TX_FAIL) and a location number (shown on the fatal screens).
#include <cstdint>
#include <optional>
#include <string_view>

namespace tx {

enum class Step : std::uint8_t {
  OpenSequence,   // open and read the sequence file
  ReadSequence,   // take its items
  WriteTest,      // create and delete ZEROBYTE.LDG on the data drive
  CheckDataFile,  // an existence check of a data file
  OpenCompany,
  ReadCompany,
  DeleteCompany,  // remove the empty company file
  OpenMaster,
  ReadMaster,
  OpenExport,
  WriteExport,
  OpenPrinter,
  Print,
  ClosePrinter,  // the end of the printout: a printer command must take it all
  OpenMenu,      // the presence test of the menu program
  StartMenu,
};
inline constexpr std::size_t kStepCount = static_cast<std::size_t>(Step::StartMenu) + 1;

struct StepInfo {
  Step step;
  std::string_view name;
  int location;
};

const StepInfo& stepInfo(Step step);
std::optional<Step> stepNamed(std::string_view name);
// The step a failpoint names; throws HostSetupError when it names none.
Step failpointStep(std::string_view name);

}  // namespace tx

/*
 * Holds one table that ties each step to its name and location number, and looks it up both ways.
 * stepInfo goes from step to entry by index, while stepNamed searches by name and failpointStep
 * turns a failed search into a setup error.
 */
#include "frame/steps.h"

#include <array>
#include <string>

#include "host/host_error.h"

namespace tx {

namespace {
// Entries must stand in the order of the enum, since stepInfo uses the step's value as the index.
constexpr std::array<StepInfo, kStepCount> kSteps = {{
    {Step::OpenSequence, "open-sequence", 1100},
    {Step::ReadSequence, "read-sequence", 1110},
    {Step::WriteTest, "write-test", 1200},
    {Step::CheckDataFile, "check-data", 1250},
    {Step::OpenCompany, "open-company", 1300},
    {Step::ReadCompany, "read-company", 1310},
    {Step::DeleteCompany, "delete-company", 1320},
    {Step::OpenMaster, "open-master", 1400},
    {Step::ReadMaster, "read-master", 2100},
    {Step::OpenExport, "open-export", 3100},
    {Step::WriteExport, "write-export", 3200},
    {Step::OpenPrinter, "open-printer", 4100},
    {Step::Print, "print", 4200},
    {Step::ClosePrinter, "close-printer", 4300},
    {Step::OpenMenu, "open-menu", 9100},
    {Step::StartMenu, "start-menu", 9200},
}};
}  // namespace

const StepInfo& stepInfo(Step step) { return kSteps[static_cast<std::size_t>(step)]; }

// The match is exact, including case.
std::optional<Step> stepNamed(std::string_view name) {
  for (const auto& info : kSteps)
    if (info.name == name) return info.step;
  return std::nullopt;
}

Step failpointStep(std::string_view name) {
  if (auto step = stepNamed(name)) return *step;
  throw host::HostSetupError("TX_FAIL: no step is named '" + std::string(name) + "'");
}

}  // namespace tx

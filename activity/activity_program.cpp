#include "activity/activity_program.h"

#include "activity/activity_return.h"
#include "activity/activity_startup.h"

namespace tx::activity {

ProgramDefinition ActivityProgram(std::optional<ActivityModule>& activity) {
  return {"TXACTIV", "Prints the annual activity report: the acquisitions and dispositions of a year.",
          ModuleKind::Activity,
          [&activity](Module& module) {
            activity.emplace(module);
            StartUp(*activity);
          },
          [&activity](Module& module) {
            if (!activity) activity.emplace(module);
            return ReturnToMenu(*activity);
          }};
}

}  // namespace tx::activity

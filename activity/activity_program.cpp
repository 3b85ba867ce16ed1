#include "activity/activity_program.h"

#include <memory>

#include "activity/activity_return.h"
#include "activity/activity_startup.h"

namespace tx::activity {

namespace {

// The entry points get only the frame's module; the activity module's own
// values (board, company summary) live here beside it for the run, which is
// the run of the program.
std::unique_ptr<ActivityModule>& Current() {
  static std::unique_ptr<ActivityModule> current;
  return current;
}

ActivityModule& ActivityOf(Module& module) {
  std::unique_ptr<ActivityModule>& current = Current();
  if (!current || &current->module != &module) current = std::make_unique<ActivityModule>(module);
  return *current;
}

}  // namespace

void RunActivity(Module& module) {
  Current() = std::make_unique<ActivityModule>(module);
  StartUp(*Current());
}

int ReturnActivityToMenu(Module& module) { return ReturnToMenu(ActivityOf(module)); }

}  // namespace tx::activity

#pragma once
// The activity report as a program of the frame (frame/program.h): its work
// and its return to the menu share the activity module's own values, which
// live as long as the run.
#include <cstddef>
#include <optional>

#include "activity/activity_module.h"
#include "frame/program.h"

namespace tx::activity {

// The program; `activity` holds the activity module once the run has begun,
// its key space `keySpaceBytes` large.
ProgramDefinition ActivityProgram(std::optional<ActivityModule>& activity, std::size_t keySpaceBytes);

}  // namespace tx::activity

/*
 * The frame drives the report through these two calls, and both work on the one activity_ object.
 */
#include "activity/activity_program.h"

#include "activity/activity_return.h"
#include "activity/activity_startup.h"

namespace tx::activity {

void ActivityReport::work() { StartUp(activity_); }

int ActivityReport::returnToMenu() { return ReturnToMenu(activity_); }

}  // namespace tx::activity

#pragma once
// The texts of the activity module's error screen.
#include <string>
#include <string_view>
#include <vector>

namespace tx::activity {

// Line 1 and the further lines for a failure with `code` at the step whose
// location number is `location`. Message 911 names the first character of
// `dataDrive`.
std::vector<std::string> errorLines(int code, std::string_view dataDrive, int location);

}  // namespace tx::activity

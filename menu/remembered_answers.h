#pragma once
// The answers of the last Form 4562 run and the last export of each
// company, kept in the menu's state folder so that next year's run is a few
// keys.
#include <filesystem>

#include "menu/run_answers.h"

namespace tx::menu {

struct RememberedAnswers {
  FormAnswers form;
  ExportAnswers exportRun;
};

// The answers kept for the data folder, or the defaults when none are (or
// they cannot be read).
RememberedAnswers recallAnswers(const std::filesystem::path& stateFolder, const std::filesystem::path& dataFolder);
// Keeps them; a failure to write is not worth stopping a run for and is
// left unsaid.
void keepAnswers(const std::filesystem::path& stateFolder, const std::filesystem::path& dataFolder,
                 const RememberedAnswers& answers);

}  // namespace tx::menu

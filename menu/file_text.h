#pragma once
// A small file of the menu's read whole: its settings, a note, the answers
// it keeps, a PDF document it measures.
#include <filesystem>
#include <optional>
#include <string>

namespace tx::menu {

// The bytes of the file; nullopt when it cannot be opened or read.
std::optional<std::string> readFileText(const std::filesystem::path& path);

}  // namespace tx::menu

/*
 * Reads a file whole in binary mode, so its bytes come back unchanged; an empty file gives an
 * empty string, not nullopt.
 */
#include "menu/file_text.h"

#include <fstream>
#include <sstream>

namespace tx::menu {

std::optional<std::string> readFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace tx::menu

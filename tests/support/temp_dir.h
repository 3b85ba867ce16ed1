/*
 * Ties a uniquely named folder to an object's lifetime, with helpers to fill and read files.
 */
#pragma once
// A scratch directory for one test, removed afterwards.
#include <filesystem>
#include <string>
#include <string_view>

namespace tx::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  // Not copyable: the first copy destroyed would remove the folder under the other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);

}  // namespace tx::test

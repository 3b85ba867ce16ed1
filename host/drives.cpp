#include "host/drives.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

#include "host/error_codes.h"
#include "host/io_error.h"

namespace tx::host {

namespace fs = std::filesystem;

namespace {

// DOS result words of the directory services.
constexpr int kDone = 0;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kInvalidDrive = 15;
constexpr int kCurrentDirectory = 16;
constexpr int kNotReady = 21;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isValidNameCharacter(unsigned char c) {
  if (c < 0x20) return false;
  static constexpr std::string_view kInvalid = "\"*+,:;<=>?[]|";
  return kInvalid.find(static_cast<char>(c)) == std::string_view::npos;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The host entry of `dir` whose name matches `name` in any case, preferring
// an exact match.
std::optional<std::string> findEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  if (fs::symlink_status(dir / name, ec).type() != fs::file_type::not_found && !ec) return name;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (sameNameIgnoringCase(candidate, name)) return candidate;
  }
  return std::nullopt;
}

bool isDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool liesWithin(const fs::path& path, const fs::path& root) {
  std::error_code ec;
  const fs::path realRoot = fs::weakly_canonical(root, ec);
  if (ec) return false;
  const fs::path realPath = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto [rootEnd, pathIt] = std::mismatch(realRoot.begin(), realRoot.end(), realPath.begin(), realPath.end());
  return rootEnd == realRoot.end();
}

// Walks `components` below `root`, matching names in any case. All but the
// last must be directories; the last may be missing unless `wholePathMustExist`.
struct Walk {
  fs::path path;
  bool lastExists = false;
  bool pathFound = true;
};

Walk walk(const fs::path& root, const std::vector<std::string>& components, bool wholePathMustExist) {
  Walk result{root, true, true};
  for (std::size_t i = 0; i < components.size(); ++i) {
    const bool last = i + 1 == components.size();
    auto entry = findEntry(result.path, components[i]);
    if (!entry) {
      if (last && !wholePathMustExist) {
        result.path /= components[i];
        result.lastExists = false;
        return result;
      }
      result.pathFound = false;
      return result;
    }
    result.path /= *entry;
    if (!last && !isDirectory(result.path)) {
      result.pathFound = false;
      return result;
    }
  }
  return result;
}

}  // namespace

Drives::Drives(std::map<char, fs::path> roots, char currentDrive)
    : roots_(std::move(roots)), currentDrive_(currentDrive) {}

const fs::path& Drives::rootOf(char drive) const {
  auto it = roots_.find(drive);
  if (it == roots_.end()) throw IoError(code::BadFileName, std::string("no drive ") + drive + ":");
  if (!isDirectory(it->second)) throw IoError(code::DiskNotReady, "drive " + std::string(1, drive) + ": is not ready");
  return it->second;
}

Drives::Parsed Drives::parse(std::string_view name) const {
  name = name.substr(0, name.find('\0'));
  Parsed parsed{currentDrive_, {}};
  if (name.size() >= 2 && name[1] == ':') {
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) throw IoError(code::BadFileName, "bad drive");
    parsed.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    name.remove_prefix(2);
  }
  if (!name.empty() && isSeparator(name.front())) {
    name.remove_prefix(1);
  } else if (auto it = currentDirs_.find(parsed.drive); it != currentDirs_.end()) {
    parsed.components = it->second;
  }
  while (!name.empty()) {
    std::size_t end = 0;
    while (end < name.size() && !isSeparator(name[end])) ++end;
    std::string component(name.substr(0, end));
    name.remove_prefix(std::min(end + 1, name.size()));
    while (!component.empty() && component.back() == ' ') component.pop_back();
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (!parsed.components.empty()) parsed.components.pop_back();  // never above the drive's root
      continue;
    }
    if (!std::all_of(component.begin(), component.end(),
                     [](char c) { return isValidNameCharacter(static_cast<unsigned char>(c)); }))
      throw IoError(code::BadFileName, "bad file name '" + component + "'");
    parsed.components.push_back(std::move(component));
  }
  return parsed;
}

Drives::HostPath Drives::resolve(std::string_view dosName) const {
  Parsed parsed = parse(dosName);
  const fs::path& root = rootOf(parsed.drive);
  if (parsed.components.empty()) return {root, true};
  Walk found = walk(root, parsed.components, false);
  if (!found.pathFound) throw IoError(code::PathNotFound, std::string(dosName));
  if (!liesWithin(found.path, root)) throw IoError(code::PathFileAccessError, "outside the drive");
  return {found.path, found.lastExists};
}

// The DOS result of a directory service that could not find its way.
int Drives::directoryFailure(std::string_view dosPath, const IoError& failure) const {
  if (failure.code() == code::DiskNotReady) return kNotReady;
  std::string_view name = dosPath.substr(0, dosPath.find('\0'));
  char drive = currentDrive_;
  if (name.size() >= 2 && name[1] == ':') drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return roots_.contains(drive) ? kPathNotFound : kInvalidDrive;
}

int Drives::changeDirectory(std::string_view dosPath) {
  try {
    Parsed parsed = parse(dosPath);
    const fs::path& root = rootOf(parsed.drive);
    Walk found = walk(root, parsed.components, true);
    if (!found.pathFound || !isDirectory(found.path) || !liesWithin(found.path, root)) return kPathNotFound;
    // Keep the names as the host spells them, so later lookups match exactly.
    std::vector<std::string> hostNames;
    for (const auto& part : fs::relative(found.path, root))
      if (part != ".") hostNames.push_back(part.string());
    currentDirs_[parsed.drive] = std::move(hostNames);
    return kDone;
  } catch (const IoError& failure) {
    return directoryFailure(dosPath, failure);
  }
}

int Drives::makeDirectory(std::string_view dosPath) {
  try {
    HostPath target = resolve(dosPath);
    std::error_code ec;
    if (target.exists || !fs::create_directory(target.path, ec) || ec) return kAccessDenied;
    return kDone;
  } catch (const IoError& failure) {
    return directoryFailure(dosPath, failure);
  }
}

int Drives::removeDirectory(std::string_view dosPath) {
  try {
    Parsed parsed = parse(dosPath);
    HostPath target = resolve(dosPath);
    if (!target.exists || !isDirectory(target.path)) return kPathNotFound;
    // The drive's current directory, or one of its parents, cannot go.
    const fs::path& root = rootOf(parsed.drive);
    fs::path current = root;
    if (auto it = currentDirs_.find(parsed.drive); it != currentDirs_.end())
      for (const auto& part : it->second) current /= part;
    if (parsed.components.empty() || liesWithin(current, target.path)) return kCurrentDirectory;
    std::error_code ec;
    if (!fs::remove(target.path, ec) || ec) return kAccessDenied;
    return kDone;
  } catch (const IoError& failure) {
    return directoryFailure(dosPath, failure);
  }
}

std::string Drives::currentDirectory(char drive) const {
  std::string text;
  if (auto it = currentDirs_.find(drive); it != currentDirs_.end())
    for (const auto& part : it->second) text += "\\" + part;
  return text.empty() ? "\\" : text;
}

}  // namespace tx::host

// DOS names against a drive whose folder holds links that lead out
// (absolute, "..", dangling, a loop): whatever the name, an open that
// succeeds has opened something inside the drive's folder, and nothing is
// ever created outside it. The first byte picks the operation.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/drives.h"
#include "host/io_error.h"

namespace {

namespace fs = std::filesystem;

struct Fixture {
  fs::path base;
  fs::path drive;
  fs::path outside;

  Fixture() {
    char pattern[] = "/tmp/tx-fuzz-XXXXXX";
    base = fs::path(mkdtemp(pattern));
    drive = base / "drive";
    outside = base / "outside";
    fs::create_directories(drive / "Data" / "Sub");
    fs::create_directories(outside);
    std::fclose(std::fopen((drive / "COMPANY1.LDG").c_str(), "w"));
    std::fclose(std::fopen((drive / "Data" / "MASTER1.LDG").c_str(), "w"));
    std::fclose(std::fopen((outside / "secret").c_str(), "w"));
    fs::create_symlink("/", drive / "root");
    fs::create_symlink("..", drive / "up");
    fs::create_symlink("../outside/secret", drive / "Data" / "secret");
    // The target does not exist, so a creating open that followed this link would make it outside
    // the drive; the check for "made" after each input looks for that.
    fs::create_symlink("../outside/made", drive / "dangle");
    fs::create_symlink("loop", drive / "loop");
    fs::create_symlink("Data", drive / "inside");
    // Descriptor paths come back with links resolved, so the root must be canonical too, or the
    // prefix comparison could fail where the temporary folder is itself reached by a link.
    drive = fs::canonical(drive);
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(base, ec);
  }
};

bool inside(const fs::path& root, const std::string& path) {
  const std::string prefix = root.string();
  // The slash test keeps a sibling out: for the root "/t/drive", "/t/drive2/x" shares the prefix
  // but is not inside.
  return path == prefix || (path.starts_with(prefix) && path[prefix.size()] == '/');
}

std::string pathOf(int fd) {
  std::error_code ec;
  // Asks the kernel what was really opened, whatever name was used. If the link cannot be read the
  // result is empty, which inside() rejects.
  return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Fixture fixture;
  if (size == 0) return 0;
  const std::string_view name(reinterpret_cast<const char*>(data + 1), size - 1);
  // Built anew for each input, while the folder tree is shared by all of them. Drive E names a
  // folder that was never created.
  tx::host::Drives drives({{'A', fixture.drive}, {'E', fixture.base / "missing"}}, 'A');
  try {
    switch (data[0] % 4) {
      case 0: drives.changeDirectory(name); break;
      case 1: {
        const auto where = drives.resolve(name);
        for (const std::string& part : where.names)
          if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos) std::abort();
        const tx::host::FileHandle file = drives.open(where, O_RDONLY);
        if (!inside(fixture.drive, pathOf(file.fd()))) std::abort();
        break;
      }
      default: {
        // Created as a random-access open does, then removed again.
        const auto where = drives.resolve(name);
        const tx::host::FileHandle file = drives.open(where, O_RDWR | O_CREAT | O_NONBLOCK);
        if (!inside(fixture.drive, pathOf(file.fd()))) std::abort();
        // where.exists dates from before the open, so only a file this input created is removed
        // and the fixture's own files stay for later inputs.
        if (!where.exists) drives.remove(where);
        break;
      }
    }
  } catch (const tx::host::IoError&) {}
  // Also reached after an IoError, so a refused open that still created the file is caught.
  if (fs::exists(fixture.outside / "made")) std::abort();
  return 0;
}

/*
 * Loads a company's record and the sizes of its data files, and answers questions from that
 * record. readCompany maps one drive letter to the folder, opens the data files in the order of
 * kDataFiles, and copies bytes only from the first; of the master files it takes just the size.
 * The CompanyInfo methods then decode fields from the stored bytes at each call, so they touch no
 * file again. Trouble with a folder or file comes out as DataFolderError, whose text is meant for
 * the user.
 */
#include "menu/company_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <span>

#include "host/drives.h"
#include "host/files.h"
#include "host/io_error.h"

namespace tx::menu {

namespace fs = std::filesystem;
namespace field = records::company;

namespace {

// Drops blanks at the end only, so leading blanks and zero bytes stay. Text of nothing but blanks
// makes the search return npos, which gives an empty string.
std::string trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

// The data folder as drive A of a host of its own: its files are found as
// the modules find them, in any case of their names.
constexpr char kDrive = 'A';
std::string dosName(const char* file) { return std::string(1, kDrive) + ":" + file; }

// pread takes its offset from the bytes already stored, so a short read goes on where it stopped
// and the descriptor's own position does not matter. An interrupted call is tried again; the end
// of the file stops the loop and leaves the rest of the buffer as it was.
void readRecord(int fd, std::span<std::uint8_t> out, const fs::path& path) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw DataFolderError(path.string() + " cannot be read");
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string CompanyInfo::name() const { return trimmed(record.text(field::name)); }

bool CompanyInfo::converted() const { return record.text(field::conversionFlag) != " "; }

// Exactly "Y" means in use; a lower-case y or a blank does not.
bool CompanyInfo::bookInUse(int book) const { return record.text(field::bookInUse(book)) == "Y"; }

// A number outside 1 to 4 falls to the name of book 5, so callers pass 1 to 5.
std::string CompanyInfo::bookName(int book) const {
  switch (book) {
    case 1: return "IRS Book";
    case 2: return "Internal Book";
    case 3: return "State Book";
    case 4: return std::string(record.text(field::book4Name)) + " Book";
    default: return std::string(record.text(field::book5Name)) + " Book";
  }
}

std::string CompanyInfo::userFieldCaption(int which) const {
  return trimmed(record.text(which == 1 ? field::userField1Caption : field::userField2Caption));
}

CompanyInfo readCompany(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw DataFolderError("the data folder " + folder.string() + " does not exist");
  const host::Drives drives({{kDrive, folder}}, kDrive);
  CompanyInfo info;
  info.folder = folder;
  std::array<std::uint64_t, 3> sizes{};
  for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
    try {
      const host::Drives::HostPath where = drives.resolve(dosName(kDataFiles[i]));
      // Thrown as an IoError so that a missing file reaches the same handler, and the same
      // message, as one that fails to open.
      if (!where.exists) throw host::IoError(53, "missing");
      const host::FileHandle file = drives.open(where, O_RDONLY);
      struct stat status {};
      if (fstat(file.fd(), &status) == 0) sizes[i] = static_cast<std::uint64_t>(status.st_size);
      // Record 1; a shorter file leaves the rest of it zero bytes, as the modules read it.
      if (i == 0) readRecord(file.fd(), info.record.bytes, where.path);
    } catch (const host::IoError&) {
      throw DataFolderError(folder.string() + " holds no " + kDataFiles[i] + " (the data folder needs " +
                            "COMPANY1.LDG, MASTER1.LDG and MASTER2.LDG)");
    }
  }
  // Tested after the loop, so a missing master file is reported before an empty company file. A
  // failed fstat leaves the size 0 and ends here too.
  if (sizes[0] == 0) throw DataFolderError("the company file " + (folder / kDataFiles[0]).string() + " is empty");
  info.master1Bytes = sizes[1];
  info.master2Bytes = sizes[2];
  info.assetRecords = info.record.assetRecordCount();
  return info;
}

}  // namespace tx::menu

/*
 * Carries the facts of a run across the change of process and turns its result into words.
 * lookAtOutput must be called before the module starts; its figures go through writeNote and
 * readNote, and measureOutput later compares them with the file as it is then. The describe
 * functions work only from the RunResult filled in this way, where an unset count means that it
 * was not measured.
 */
#include "menu/run_note.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "frame/exit_status.h"
#include "menu/file_text.h"
#include "menu/key_value_file.h"
#include "menu/launch.h"

namespace tx::menu {

namespace fs = std::filesystem;

namespace {

// The order must match RunOutput::Kind, since writeNote indexes this table by the enum value and
// readNote casts the position found back to it.
constexpr std::string_view kKinds[] = {"file", "pdf", "command", "export"};
constexpr std::size_t kBlockBytes = 1 << 20;

// A missing key, text that is not a number and a number too large for long all give the fallback,
// so one damaged number does not spoil the whole note.
long numberOf(const KeyValueFile& file, std::string_view key, long otherwise) {
  const std::string* value = file.find(key);
  if (value == nullptr) return otherwise;
  try {
    return std::stol(*value);
  } catch (const std::exception&) {
    return otherwise;
  }
}

std::string textOf(const KeyValueFile& file, std::string_view key) {
  const std::string* value = file.find(key);
  return value == nullptr ? std::string() : *value;
}

// The pages a PDF document says it has, from its page tree.
std::optional<std::uint64_t> pdfPages(const fs::path& path) {
  // An unreadable file becomes empty text, in which nothing is found, so the page count stays
  // unset.
  const std::string pdf = readFileText(path).value_or("");
  for (std::size_t at = pdf.find("/Type /Pages"); at != std::string::npos; at = pdf.find("/Type /Pages", at + 1)) {
    // The search for the count starts at the opening of the dictionary because its keys can stand
    // in any order, with "/Count" before "/Type".
    const std::size_t begin = pdf.rfind("<<", at);
    const std::size_t end = pdf.find(">>", at);
    const std::size_t count = pdf.find("/Count ", begin == std::string::npos ? at : begin);
    // A count past the closing ">>" belongs to some other object, so this match is passed over and
    // the next one tried.
    if (count == std::string::npos || count >= end) continue;
    try {
      // The 7 skips "/Count " itself; the conversion stops at the first character after the
      // digits, so "/Count 12 /Kids" gives 12.
      return std::stoull(pdf.substr(count + 7, 20));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

OutputBefore lookAtOutput(const RunOutput& output) {
  OutputBefore before;
  struct stat status {};
  // Only a regular file is measured: a device or named pipe printer would
  // block the reading of it (or print what it read).
  if (output.kind == RunOutput::Kind::Command || stat(output.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return before;
  before.existed = true;
  before.bytes = static_cast<std::uint64_t>(status.st_size);
  // Seconds and nanoseconds are joined in one 64-bit number; the multiplication is done in 64
  // bits.
  before.modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  return before;
}

void writeNote(const fs::path& file, const RunNote& note) {
  KeyValueFile out;
  out.addLine("# txmenu: the run it started; read when the module hands back");
  out.set("pid", std::to_string(note.pid));
  out.set("report", note.report);
  out.set("company", note.company, true);
  out.set("data", note.dataFolder);
  out.set("output-kind", kKinds[static_cast<std::size_t>(note.output.kind)]);
  out.set("output", note.output.shown);
  out.set("output-path", note.output.path.string());
  out.set("existed", note.before.existed ? "Y" : "N");
  out.set("bytes-before", std::to_string(note.before.bytes));
  out.set("modified-before", std::to_string(note.before.modified));
  // The keys of a scripted run are left out when there is no script, and readNote then gives an
  // empty script and 0 keys taken.
  if (!note.keyScript.empty()) {
    out.set("keys", note.keyScript);
    out.set("keys-taken", std::to_string(note.keysTaken));
  }
  out.set("standard-error", std::to_string(note.savedStandardError));
  // A failed write throws RunError to the caller, unlike in keepAnswers, where it is swallowed.
  writeFileAtomically(file, out.text());
}

std::optional<RunNote> readNote(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  try {
    const KeyValueFile in = KeyValueFile::parse(readFileText(file).value_or(""));
    RunNote note;
    note.pid = numberOf(in, "pid", 0);
    note.report = textOf(in, "report");
    note.company = textOf(in, "company");
    note.dataFolder = textOf(in, "data");
    const std::string kind = textOf(in, "output-kind");
    const auto found = std::find(std::begin(kKinds), std::end(kKinds), kind);
    // An unknown kind makes the whole note unreadable, since no fallback would say how to measure
    // the output.
    if (found == std::end(kKinds)) return std::nullopt;
    note.output.kind = static_cast<RunOutput::Kind>(found - std::begin(kKinds));
    note.output.shown = textOf(in, "output");
    note.output.path = textOf(in, "output-path");
    note.before.existed = textOf(in, "existed") == "Y";
    note.before.bytes = static_cast<std::uint64_t>(numberOf(in, "bytes-before", 0));
    note.before.modified = numberOf(in, "modified-before", 0);
    note.keyScript = textOf(in, "keys");
    note.keysTaken = numberOf(in, "keys-taken", 0);
    // The fallback is -1, the same value RunNote uses for no saved descriptor, because 0 would be
    // a valid one.
    note.savedStandardError = static_cast<int>(numberOf(in, "standard-error", -1));
    return note;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void measureOutput(RunResult& result, const OutputBefore& before) {
  const RunOutput& output = result.output;
  if (output.kind == RunOutput::Kind::Command) return;
  const OutputBefore now = lookAtOutput(output);
  // The byte count stays unset here, which describeSize reports as "no file", as distinct from a
  // count of 0, "nothing written".
  if (!now.existed) return;
  result.bytes = now.bytes;
  // For a PDF the byte count is that of the whole file, and lines are not counted.
  if (output.kind == RunOutput::Kind::Pdf) {
    result.pages = pdfPages(output.path);
    return;
  }
  // A printer file grows by what the run printed; a file that is now
  // shorter was written anew. The export is always written anew.
  const std::uint64_t from =
      output.kind == RunOutput::Kind::File && before.existed && before.bytes <= now.bytes ? before.bytes : 0;
  // A printer file that went from 1,000 to 1,500 bytes counts as 500 and is read from offset
  // 1,000; one that went from 1,000 to 400 counts as 400, read from the start.
  result.bytes = now.bytes - from;
  std::ifstream in(output.path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  std::uint64_t lines = 0, formFeeds = 0;
  bool textAfterLastFeed = false;
  std::string block(kBlockBytes, '\0');
  // The last read normally comes up short and fails the stream, so gcount decides whether its
  // bytes are still to be counted.
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      const char c = block[static_cast<std::size_t>(i)];
      if (c == '\n') ++lines;
      else if (c == '\f') {
        // A form feed ends a page. Text after the last one makes a further page, while blanks and
        // line ends alone do not: two feeds and then a newline are 2 pages, two feeds and then a
        // word are 3.
        ++formFeeds;
        textAfterLastFeed = false;
      } else if (c != '\r' && c != ' ') textAfterLastFeed = true;
    }
  }
  result.lines = lines;
  // Nothing added leaves the pages unset instead of 0. An export gets lines but no pages.
  if (output.kind == RunOutput::Kind::File && result.bytes > 0) result.pages = formFeeds + (textAfterLastFeed ? 1 : 0);
}

RunEnd endOfStatus(int status) {
  switch (status) {
    case 0: return RunEnd::Finished;
    case kExitFatal: return RunEnd::Fatal;
    case kExitSetUpError: return RunEnd::SetUpError;
    case kExitScriptRanOut: return RunEnd::Unanswered;
    case kExitIncomplete: return RunEnd::CutShort;
    case kCannotStart: return RunEnd::NotStarted;
    // Statuses above 128 follow the shell's convention of 128 plus the signal number; any other
    // unlisted status counts as a fatal error.
    default: return status > 128 ? RunEnd::Stopped : RunEnd::Fatal;
  }
}

std::string describeEnd(const RunResult& result) {
  const std::string status = " (status " + std::to_string(result.status) + ")";
  switch (result.end) {
    case RunEnd::Finished: return "finished";
    case RunEnd::NoOutput: return "ended without output";
    // A negative status is no exit status, so the number is left out of the text.
    case RunEnd::CutShort: return result.status < 0 ? "ended early, as it says below" : "cut short" + status;
    case RunEnd::Unanswered: return "waited at a screen for an answer" + status;
    case RunEnd::Fatal: return "stopped on a fatal error" + status;
    case RunEnd::SetUpError: return "could not start: a set-up error" + status;
    case RunEnd::Stopped:
      // Status 143 gives signal 15. Without a status above 128 there is no signal to name, and the
      // text says only that the run did not hand back.
      if (result.status > 128) return "stopped by signal " + std::to_string(result.status - 128) + status;
      return "stopped: it did not hand back to the menu";
    case RunEnd::NotStarted: return "could not be started" + status;
  }
  return "ended";
}

std::string withThousands(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;  // a new string: GCC 12 at -O3 sees an overlap in an insert in place
  for (std::size_t at = 0; at < digits.size(); ++at) {
    // A comma goes in wherever the digits still to come are a multiple of three: for 1234567 that
    // is before the 2 and before the 5. The test on at keeps 123456 from starting with a comma.
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ',';
    grouped += digits[at];
  }
  return grouped;
}

std::string describeSize(const RunResult& result) {
  if (result.output.kind == RunOutput::Kind::Command) return "sent to the printer command";
  if (!result.bytes) return "no file";
  // Zero bytes is settled before the counts, so an empty result does not read "0 lines".
  if (*result.bytes == 0) return "nothing written";
  // Appended piece by piece: GCC 12 at -O3 sees an overlap in joined temporaries.
  std::string text;
  const auto count = [&text](std::uint64_t n, const char* one, const char* many) {
    text += withThousands(n);
    text += ' ';
    text += n == 1 ? one : many;
  };
  if (result.pages) count(*result.pages, "page", "pages");
  if (result.lines) {
    if (!text.empty()) text += ", ";
    count(*result.lines, "line", "lines");
  }
  if (result.output.kind == RunOutput::Kind::Pdf) {
    // When the page count could not be read, the size in brackets stands alone, without a leading
    // blank.
    text += text.empty() ? "(" : " (";
    count(*result.bytes, "byte", "bytes");
    text += ')';
  }
  return text;
}

}  // namespace tx::menu

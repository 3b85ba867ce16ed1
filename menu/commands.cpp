/*
 * Turns the command line into an action and its outcome into an exit status. runCommandLine
 * chooses by the first argument: the menu itself, a first settings file, a look at the parameter
 * block, or the batch commands, which are passed on without their leading word. The functions
 * behind it read the environment through the shared kEnvironment, and what they refuse goes
 * through complain. The menu also takes up the result of the last run, and --returned tells it
 * that control has been handed back.
 */
#include "menu/commands.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "frame/exit_status.h"
#include "frame/run_ending.h"
#include "host/drives.h"
#include "host/host_error.h"
#include "host/script_backend.h"
#include "host/signals.h"
#include "menu/batch_run.h"
#include "menu/company_file.h"
#include "menu/hand_over.h"
#include "menu/key_value_file.h"
#include "menu/launch.h"
#include "menu/menu_folders.h"
#include "menu/menu_session.h"
#include "menu/module_run.h"

namespace tx::menu {

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersion = "txmenu 4.01-linux.1";

void help() {
  std::printf(
      "usage: txmenu                  the menu (an 80 x 25 terminal)\n"
      "       txmenu --init FOLDER    write a settings file for the data in FOLDER\n"
      "       txmenu block            the parameter block the settings make, by field\n"
      "       txmenu --help | --version\n"
      "%s"
      "Settings: TX_SETTINGS, else txmenu/settings in XDG_CONFIG_HOME (~/.config).\n"
      "Keys: Esc then a digit is F1-F10; Ctrl-C leaves.\n"
      "Exit status: 0 done, 2 usage or settings; a batch run: the first failing run's\n"
      "status (1 fatal, 3 unanswered, 4 cut short, 128 + signal). More in txmenu(1).\n",
      kBatchUsage);
}

// Returns the status as well, so a caller can report and leave in one statement.
int complain(const std::string& message) {
  std::fprintf(stderr, "txmenu: %s\n", message.c_str());
  return kExitSetUpError;
}

const Lookup kEnvironment = [](const char* name) { return std::getenv(name); };

// The settings file of --init, commented, for the data files in `folder`.
std::string initialSettings(const CompanyInfo& company, const fs::path& printerFolder) {
  KeyValueFile file;
  const auto comment = [&](const std::string& text) { file.addLine("# " + text); };
  comment("txmenu settings, written by txmenu --init for " + company.name() + ".");
  comment("Lines are key = value; a value in double quotes keeps its blanks and may hold \\xNN.");
  comment("Folders are absolute, from ~/, or from this file's folder.");
  file.addLine("");
  comment("drive.X = FOLDER: the folder of DOS drive X.");
  file.set("drive.B", fs::absolute(company.folder).lexically_normal().string());
  // A key ends up in one of three forms: the printer gets a PDF pattern in the given folder, a key
  // with a default gets that value, and one without is written as a commented line to be filled
  // in.
  for (const SettingKey& key : settingKeys()) {
    file.addLine("");
    comment(std::string(key.meaning));
    if (key.name == "printer") file.set(key.name, (printerFolder / "{company}-{report}.pdf").string());
    else if (key.defaultValue) {
      // Defaults are kept in escaped form while set takes the plain value; a default that cannot
      // be unescaped is used as it stands.
      const auto value = unescapeValue(*key.defaultValue);
      file.set(key.name, value ? *value : std::string(*key.defaultValue));
    } else file.addLine("# " + std::string(key.name) + " =");
  }
  return file.text();
}

// The data folder is read before anything is written, so a folder without usable data leaves no
// settings file. An existing settings file is refused and not overwritten.
int init(const std::string& folderText) {
  const fs::path folder = resolveFolder(folderText, fs::current_path(), kEnvironment);
  CompanyInfo company;
  try {
    company = readCompany(folder);
  } catch (const DataFolderError& error) {
    return complain(error.what());
  }
  const fs::path file = settingsPath(kEnvironment);
  std::error_code error;
  if (fs::exists(file, error))
    return complain(file.string() +
                    " exists already: change drive.B there (or in the menu's Settings), or set "
                    "TX_SETTINGS to write another file");
  fs::create_directories(file.parent_path(), error);
  try {
    writeFileAtomically(file, initialSettings(company, fs::current_path()));
  } catch (const std::exception& failure) {
    return complain(failure.what());
  }
  try {
    readSettings(file, kEnvironment);  // what it wrote must be right, or it is not left there
  } catch (const SettingsError& failure) {
    fs::remove(file, error);
    return complain(failure.what());
  }
  std::printf("%s: the settings for %s (%s)\n", file.c_str(), company.name().c_str(), folder.c_str());
  return 0;
}

int showBlock(char** inherited) {
  Settings settings;
  try {
    settings = readSettings(settingsPath(kEnvironment), kEnvironment);
  } catch (const SettingsError& error) {
    return complain(error.what());
  }
  const std::string block = parameterBlockText(settings);
  std::printf("\"%s\"\n", block.c_str());
  // The module started below writes to the same output; without the flush its lines could come
  // ahead of the block.
  std::fflush(stdout);
  // Each field as the modules read it, in their own words, with the drives
  // of the settings (so that the data drive is found where a run finds it).
  const fs::path program = menuFolders(kEnvironment).programs / "TX4562";
  std::map<std::string, std::string> drives;
  for (const auto& [letter, folder] : settings.drives) drives[host::driveVariable(letter)] = folder.string();
  return runAndWait(program, {"--check-block", block}, moduleEnvironment(inherited, drives), false);
}

int interactive(bool handedBack, char** environment) {
  const MenuFolders folders = menuFolders(kEnvironment);
  // Taken before the settings are read: a non-empty running is itself the message to show, and the
  // menu does not start then.
  const LastRun last = takeLastRun(folders, handedBack);
  if (!last.running.empty()) return complain(last.running);
  Settings settings;
  try {
    settings = readSettings(settingsPath(kEnvironment), kEnvironment);
  } catch (const SettingsError& error) {
    return complain(error.what());
  }
  host::installSignalHandlers();
  EndOfRun end;
  std::string lost;  // what the screen log could not keep
  try {
    // Inside the outer try because setting up the host can fail. The inner try catches an
    // exhausted script or a stop request while menuHost still exists, so the console is finished
    // in those cases too.
    MenuHost menuHost(host::HostSettings::read(kEnvironment), last.keys);
    MenuSession session{menuHost, settings, folders, kEnvironment, environment};
    try {
      end.status = runMenu(session, last.result);
    } catch (const host::ScriptExhausted& exhausted) {
      end = endOfRun(exhausted);
    } catch (const host::StopRequest& stop) {
      end = endOfRun(stop);
    }
    // Finished first, so that output lost while finishing is counted in lostOutput as well.
    menuHost.host().console().finish();
    lost = menuHost.host().console().lostOutput();
  } catch (const host::HostSetupError& error) {
    return complain(error.what());
  }
  // As a module ends: one line for why the session ended early and what it
  // lost, and a session that would end 0 ends as an incomplete one.
  if (end.status == 0 && !lost.empty()) end.status = kExitIncomplete;
  // Said after menuHost has been destroyed at the end of the try block.
  RunEnding("txmenu").say(end.reason, lost);
  return end.status;
}

}  // namespace

int runCommandLine(int argc, char** argv, char** environment) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Stands for no arguments too, so the tests below can compare without looking at the count
  // first.
  const std::string first = arguments.empty() ? "" : arguments[0];
  if (first == "--help" || first == "-h" || first == "-?") {
    help();
    return 0;
  }
  if (first == "--version") {
    std::printf("%s\n", kVersion);
    return 0;
  }
  if (first == "--init") return arguments.size() == 2 ? init(arguments[1]) : complain("--init takes one data folder");
  if (first == "run") return runBatch(std::span(arguments).subspan(1), kEnvironment, environment);
  if (first == "sequence") return printSequence(std::span(arguments).subspan(1), kEnvironment);
  if (first == "block") return arguments.size() == 1 ? showBlock(environment) : complain("block takes no arguments");
  // Tests the list and not first: an empty argument in quotes also makes first empty, but it is
  // refused as an unknown command. --returned with anything after it is refused in the same way.
  if (arguments.empty() || (first == "--returned" && arguments.size() == 1))
    return interactive(first == "--returned", environment);
  complain("unknown command '" + first + "'");
  std::fprintf(stderr,
               "usage: txmenu [run REPORT OPTIONS | sequence ... | block | --init FOLDER]; txmenu --help tells more\n");
  return kExitSetUpError;
}

}  // namespace tx::menu

#include "tests/cups/private_scheduler.h"

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace tx::test::cups {

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr milliseconds kClientTimeout{10'000};
constexpr milliseconds kStartTimeout{10'000};
constexpr milliseconds kPollSlice{20};
constexpr int kPortTries = 3;

const std::vector<std::string> kPrograms = {"cupsd",      "lp",         "lpstat",     "lpadmin",
                                            "cupsaccept", "cupsreject", "cupsenable", "cupsdisable"};

// A port of 127.0.0.1 that nothing listens on now. The scheduler is told to
// stop when it cannot listen there, so a port taken in between costs a retry.
int freeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) ::close(fd);
  if (port == 0) throw std::runtime_error("no free port on 127.0.0.1");
  return port;
}

// The group whose members may administer the scheduler: our own.
std::string ownGroup() {
  const group* own = ::getgrgid(::getgid());
  return own != nullptr ? own->gr_name : std::to_string(::getgid());
}

}  // namespace

std::vector<std::string> PrivateScheduler::missingPrograms() {
  std::vector<std::string> missing;
  for (const std::string& name : kPrograms)
    if (!findProgram(name)) missing.push_back(name);
  return missing;
}

PrivateScheduler::PrivateScheduler() {
  // Filters run as the scheduler's own user (lp when it runs as root), so
  // the scratch folder must let them reach the filter below.
  ::chmod(scratch_.path().c_str(), 0711);
  for (const char* folder : {"conf", "state", "cache", "log", "spool", "spool/tmp", "filter"})
    fs::create_directories(scratch_ / folder);
  for (int attempt = 1;; ++attempt) {
    const int port = freeLoopbackPort();
    writeConfiguration(port);
    if (start(port)) break;
    if (attempt == kPortTries) throw std::runtime_error("the CUPS scheduler did not start:\n" + logTail());
  }
  addQueue();
}

PrivateScheduler::~PrivateScheduler() { stop(); }

void PrivateScheduler::writeConfiguration(int port) const {
  const fs::path& s = scratch_.path();
  // Printing over the loopback address; administration over a socket of its
  // own, which tells the scheduler who is at the other end.
  writeFile(s / "conf/cupsd.conf", "# One test's scheduler: nothing advertised or shared.\nListen 127.0.0.1:" +
                                       std::to_string(port) + "\nListen " + adminSocket().string() +
                                       "\nBrowsing No\n"
                                       "DefaultShared No\n"
                                       "WebInterface No\n"
                                       "LogLevel info\n"
                                       "<Location />\n"
                                       "  Order allow,deny\n"
                                       "  Allow localhost\n"
                                       "</Location>\n");
  // Every file of the scheduler in the scratch folder. The built-in policy
  // stays: anyone here may print, only our group may administer.
  std::string files;
  for (const auto& [directive, place] : {std::pair{"ServerRoot", "conf"},
                                         {"StateDir", "state"},
                                         {"CacheDir", "cache"},
                                         {"RequestRoot", "spool"},
                                         {"TempDir", "spool/tmp"},
                                         {"ErrorLog", "log/error_log"},
                                         {"AccessLog", "log/access_log"},
                                         {"PageLog", "log/page_log"},
                                         {"Printcap", "state/printcap"},
                                         {"ServerKeychain", "state/ssl"}})
    files += std::string(directive) + " " + (s / place).string() + "\n";
  writeFile(s / "conf/cups-files.conf", files + "SystemGroup " + ownGroup() +
                                            "\nFileDevice Yes\n"
                                            "CreateSelfSignedCerts No\n"
                                            "FatalErrors config listen\n");
  // A file device is written only by the last filter of a job; a raw job
  // has none of its own, so the queue's driver names one that hands the
  // document over unchanged (the job of a backend on a real printer).
  const fs::path filter = s / "filter/pass-through";
  writeFile(filter, "#!/bin/sh\n# The job's document, unchanged.\nexec cat -- \"${6:--}\"\n");
  ::chmod(filter.c_str(), 0755);
  writeFile(s / "raw.ppd",
            "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
            "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TXRAW.PPD\"\n*Manufacturer: \"Test\"\n"
            "*Product: \"(Line printer)\"\n*ModelName: \"Line printer\"\n*ShortNickName: \"Line printer\"\n"
            "*NickName: \"Line printer, raw\"\n*cupsFilter: \"application/vnd.cups-raw 0 " +
                filter.string() + "\"\n");
}

bool PrivateScheduler::start(int port) {
  const std::string cupsd = findProgram("cupsd")->string();
  const std::string conf = (scratch_ / "conf/cupsd.conf").string();
  const std::string files = (scratch_ / "conf/cups-files.conf").string();
  const std::string out = (scratch_ / "log/cupsd.out").string();
  std::vector<std::string> args = {cupsd, "-f", "-c", conf, "-s", files};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // The scheduler ends with the test, however the test ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) _exit(127);
    const int in = ::open("/dev/null", O_RDONLY);
    const int log = ::open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (in < 0 || log < 0) _exit(127);
    ::dup2(in, STDIN_FILENO);
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    _exit(127);
  }

  clientSettings_ = settingsFor("127.0.0.1:" + std::to_string(port));
  const Clock::time_point deadline = Clock::now() + kStartTimeout;
  while (Clock::now() < deadline) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;  // it could not listen or read its configuration
      return false;
    }
    // lpstat -r ends with status 0 either way: its words tell. Both ways in must answer.
    const auto running = [](const Finished& asked) { return asked.output == "scheduler is running\n"; };
    if (running(client({"lpstat", "-r"})) && running(admin({"lpstat", "-r"}))) return true;
    ::poll(nullptr, 0, static_cast<int>(kPollSlice.count()));
  }
  stop();
  return false;
}

void PrivateScheduler::stop() noexcept {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    ::poll(nullptr, 0, static_cast<int>(kPollSlice.count()));
  }
  pid_ = -1;
}

void PrivateScheduler::addQueue() const {
  const Finished added = admin(
      {"lpadmin", "-p", kQueue, "-E", "-v", "file://" + deviceFile().string(), "-P", (scratch_ / "raw.ppd").string()});
  if (added.status != 0)
    throw std::runtime_error("lpadmin could not add the queue: " + added.output + "\n" + logTail());
}

Finished PrivateScheduler::client(std::vector<std::string> argv) const { return run(std::move(argv), clientSettings_); }

Finished PrivateScheduler::admin(std::vector<std::string> argv) const {
  return run(std::move(argv), settingsFor(adminSocket().string()));
}

std::vector<std::string> PrivateScheduler::settingsFor(const std::string& server) const {
  // Its ServerRoot holds no client.conf: nothing of the system's client settings applies.
  return {"CUPS_SERVER=" + server, "CUPS_SERVERROOT=" + (scratch_ / "conf").string()};
}

Finished PrivateScheduler::run(std::vector<std::string> argv, const std::vector<std::string>& settings) const {
  argv[0] = findProgram(argv[0]).value_or(argv[0]).string();
  return runProgram(argv, environmentWith(settings, {"CUPS_"}), kClientTimeout);
}

bool PrivateScheduler::waitUntilNoJobIsPending(milliseconds timeout) const {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (pendingJobs() != 0) {
    if (Clock::now() > deadline) return false;
    ::poll(nullptr, 0, static_cast<int>(kPollSlice.count()));
  }
  return true;
}

std::size_t PrivateScheduler::pendingJobs() const { return jobCount({"lpstat", "-o", kQueue}); }

std::size_t PrivateScheduler::finishedJobs() const { return jobCount({"lpstat", "-W", "completed", "-o", kQueue}); }

std::size_t PrivateScheduler::jobCount(std::vector<std::string> lpstat) const {
  const Finished listed = client(std::move(lpstat));
  if (listed.status != 0) throw std::runtime_error("lpstat failed: " + listed.output + "\n" + logTail());
  return static_cast<std::size_t>(std::ranges::count(listed.output, '\n'));  // one line a job
}

std::string PrivateScheduler::logTail() const {
  std::string log = readFile(scratch_ / "log/cupsd.out") + readFile(scratch_ / "log/error_log");
  constexpr std::size_t kTail = 4000;
  return log.size() > kTail ? log.substr(log.size() - kTail) : log;
}

}  // namespace tx::test::cups

#pragma once
// A CUPS scheduler of the test's own, started as its child: configuration,
// state, spool, cache and logs in a scratch folder, listening only on a free
// port of the loopback address and on a socket in that folder, nothing
// advertised or shared, and one queue whose device is a file. The system's
// scheduler, if any, is never touched. It is stopped when this object goes,
// and dies with the test process if the test is killed.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cups/child_process.h"
#include "tests/support/temp_dir.h"

namespace tx::test::cups {

class PrivateScheduler {
 public:
  static constexpr const char* kQueue = "tx-test";

  // The CUPS programs the scheduler and its tests need that are missing
  // (from Debian's cups-daemon and cups-client); empty when all are there.
  static std::vector<std::string> missingPrograms();

  // Starts the scheduler and sets up the queue, accepting and enabled.
  // Throws std::runtime_error, with the scheduler's log, when it cannot.
  PrivateScheduler();
  ~PrivateScheduler();
  PrivateScheduler(const PrivateScheduler&) = delete;
  PrivateScheduler& operator=(const PrivateScheduler&) = delete;

  // NAME=value settings that point CUPS clients (lp, lpstat) at this
  // scheduler's port, as a user's printing would reach it.
  const std::vector<std::string>& clientSettings() const { return clientSettings_; }
  // Runs a CUPS client program (by name) against the scheduler.
  Finished client(std::vector<std::string> argv) const;
  // The scheduler's own socket, for its administration (CUPS_SERVER of
  // lpadmin, cupsaccept and the rest): it knows the user at the other end,
  // and only our group may administer.
  std::filesystem::path adminSocket() const { return scratch_ / "admin.sock"; }
  Finished admin(std::vector<std::string> argv) const;

  // Waits, bounded, until the queue holds no job that is not finished.
  bool waitUntilNoJobIsPending(std::chrono::milliseconds timeout) const;
  // The queue's jobs: the unfinished ones and the finished ones.
  std::size_t pendingJobs() const;
  std::size_t finishedJobs() const;

  // What the queue's device holds: the last job's bytes, as they arrived.
  std::filesystem::path deviceFile() const { return scratch_ / "device.prn"; }
  // The end of the scheduler's log, to explain a failure.
  std::string logTail() const;

 private:
  bool start(int port);
  void stop() noexcept;
  void writeConfiguration(int port) const;
  void addQueue() const;
  std::size_t jobCount(std::vector<std::string> lpstat) const;
  std::vector<std::string> settingsFor(const std::string& server) const;
  Finished run(std::vector<std::string> argv, const std::vector<std::string>& settings) const;

  TempDir scratch_;
  pid_t pid_ = -1;
  std::vector<std::string> clientSettings_;
};

}  // namespace tx::test::cups

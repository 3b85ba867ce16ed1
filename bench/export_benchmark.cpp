// The export benchmark: builds a company of many assets, times a full
// export by TXASCII in scripted mode against the floor of this machine
// (reading both master files and writing a file of the export's size with
// plain buffered I/O), and reports the ratio and the export's peak memory.
//   export_benchmark PROGRAM-DIRECTORY [ASSETS [WORKSPACE]]
// A WORKSPACE given is kept afterwards (for profiling a run by hand).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/data_set.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Writes the three data files record by record (never the whole company in memory).
void buildCompany(const fs::path& dir, long assets) {
  fs::create_directories(dir);
  tx::data::DataSet company;
  company.setCompany("name", "BENCHMARK INDUSTRIES");
  company.setCompany("lowest", "00001");
  company.setCompany("highest", tx::data::assetNumberText(assets));
  // The unnamed stream is closed at the end of this statement, so the company file is complete
  // before the master files are begun.
  std::ofstream(dir / "COMPANY1.LDG", std::ios::binary)
      .write(reinterpret_cast<const char*>(company.company.bytes.data()), company.company.bytes.size());
  std::ofstream master1(dir / "MASTER1.LDG", std::ios::binary), master2(dir / "MASTER2.LDG", std::ios::binary);
  const char* classes = "FMVEBST";
  for (long n = 1; n <= assets; ++n) {
    tx::data::DataSet one;
    one.setCompany("lowest", tx::data::assetNumberText(n));
    // The values follow from n alone, so each build gives the same files. Asset 20 gets class T,
    // property class L, cost 20.30 and the date 92186, which is 9/21/86 without a leading zero.
    // Days stop at 28, so they exist in every month, and adding 10 keeps the cents at two digits.
    auto set = [&](const char* name, const std::string& value) { one.setAsset(n, name, value); };
    set("classification", std::string(1, classes[n % 7]));
    set("description", "Asset number " + std::to_string(n));
    set("location", n % 3 ? "SHOP 1" : "OFFICE");
    set("acquisitionDate", std::to_string((n % 12 + 1) * 10000 + (n % 28 + 1) * 100 + 80 + n % 7));
    set("propertyClass", n % 20 == 0 ? "L" : "R");
    set("statusCode", "A");
    set("book1.cost", std::to_string(n % 50000) + "." + std::to_string(10 + n % 90));
    set("book1.method", "A");
    set("book1.recoveryPeriod", "05");
    set("book1.currentDepreciation", std::to_string(n % 9000) + ".25");
    set("book1.period", std::to_string((n % 12 + 1) * 100 + 86));
    set("book2.cost", std::to_string(n % 50000) + ".50");
    set("book4.cost", std::to_string(n % 7000));
    set("amountD", n % 4 ? "12.5" : "0.5");
    set("leaseAmount2", "189.95");
    // Both records of an asset are written in the same pass, so asset n is the nth record in
    // either file.
    const auto& records = one.assets.at(n);
    master1.write(reinterpret_cast<const char*>(records.master1.data()), records.master1.size());
    master2.write(reinterpret_cast<const char*>(records.master2.data()), records.master2.size());
  }
}

// One timed export: wall-clock seconds, the peak resident memory of that process, and its exit
// status, or -1 if it did not exit normally.
struct Run {
  double seconds;
  long peakKiB;
  int status;
};

Run runExport(const fs::path& program, const fs::path& ws) {
  const std::string block = " B:       07011512  140607Y" + std::string(174, ' ');
  // Started before the fork, so the time includes starting the program as well as its work.
  const auto start = Clock::now();
  pid_t child = fork();
  // The environment is changed in the child only, so the benchmark's own stays as it was. The
  // three variables removed below could otherwise come in from the caller's shell and alter the
  // run.
  if (child == 0) {
    setenv("TX_DRIVE_A", (ws / "A").c_str(), 1);
    setenv("TX_DRIVE_B", (ws / "B").c_str(), 1);
    setenv("TX_DRIVE_C", (ws / "C").c_str(), 1);
    setenv("TX_KEYS", (ws / "keys.txt").c_str(), 1);
    unsetenv("TX_SCREEN");
    unsetenv("TX_FAIL");
    unsetenv("TX_MENU");
    // No shell is involved, so the block arrives as one argument with its leading and trailing
    // blanks intact.
    execl(program.c_str(), program.c_str(), block.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit ends the child without flushing output buffers copied
    // from the parent, and main then reports status 127.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child, so the peak of an earlier round does not show up in a
  // later one.
  wait4(child, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return {seconds, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Reads both master files and writes `bytes` bytes with buffered stdio.
double floorRun(const fs::path& ws, std::uintmax_t bytes) {
  const auto start = Clock::now();
  std::vector<char> buffer(1 << 16);
  // Adds up the last byte of each block read. The sum picks the character written below, which
  // ties the output to the input: a sum of 123 fills the buffer with '3'.
  unsigned long checksum = 0;
  for (const char* name : {"MASTER1.LDG", "MASTER2.LDG"}) {
    std::FILE* in = std::fopen((ws / "B" / name).c_str(), "rb");
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) checksum += static_cast<unsigned char>(buffer[n - 1]);
    std::fclose(in);
  }
  std::FILE* out = std::fopen((ws / "A" / "floor.out").c_str(), "wb");
  std::fill(buffer.begin(), buffer.end(), static_cast<char>('0' + checksum % 10));
  // Whole buffers first, then the rest: 150000 bytes go out as 65536, 65536 and 18928. With 0
  // bytes the file is created and left empty.
  for (std::uintmax_t left = bytes; left > 0;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, buffer.size()));
    std::fwrite(buffer.data(), 1, n, out);
    left -= n;
  }
  std::fclose(out);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: export_benchmark PROGRAM-DIRECTORY [ASSETS [WORKSPACE]]\n";
    return 2;
  }
  const fs::path program = fs::absolute(argv[1]) / "TXASCII";
  const long assets = argc > 2 ? std::atol(argv[2]) : 99999;
  const bool keep = argc > 3;
  // The process number in the name keeps benchmarks running at the same time out of each other's
  // folders.
  const fs::path ws = keep ? fs::absolute(argv[3]) : fs::temp_directory_path() / ("tx-bench-" + std::to_string(getpid()));
  // Folder B is not made here, because buildCompany creates it.
  fs::create_directories(ws / "A");
  fs::create_directories(ws / "C");
  std::ofstream(ws / "C" / "sequence.ldg") << "1,\"A\",0\r\n";
  std::ofstream(ws / "C" / "TXMENU.EXE") << "MZ";
  // Opening the stream is enough to leave an empty key file, even where a kept workspace has an
  // older one.
  std::ofstream(ws / "keys.txt");
  std::cout << "building a company of " << assets << " assets ..." << std::endl;
  buildCompany(ws / "B", assets);

  constexpr int kRounds = 3;
  // The times start far above any expected run and the peak at 0, so the first round replaces
  // them.
  Run best{1e9, 0, 0};
  double floor = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    Run run = runExport(program, ws);
    // A failed export ends the benchmark here, before its time can count or its output be
    // measured.
    if (run.status != 0) {
      std::cerr << "TXASCII ended with status " << run.status << "\n";
      return 1;
    }
    // The shortest time is kept, since other load on the machine can only lengthen a run; for
    // memory the highest peak counts.
    best.seconds = std::min(best.seconds, run.seconds);
    best.peakKiB = std::max(best.peakKiB, run.peakKiB);
    // Has to follow the export of the same round, as the size of master.asc tells the floor how
    // many bytes to write.
    floor = std::min(floor, floorRun(ws, fs::file_size(ws / "A" / "master.asc")));
  }
  const auto mib = [](std::uintmax_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
  std::printf("master files: %.1f MiB + %.1f MiB; master.asc: %.1f MiB\n", mib(fs::file_size(ws / "B" / "MASTER1.LDG")),
              mib(fs::file_size(ws / "B" / "MASTER2.LDG")), mib(fs::file_size(ws / "A" / "master.asc")));
  // The ratio compares the best export with the best floor, which may come from different rounds:
  // 1.5 s against 0.5 s gives 3.00.
  std::printf("export: %.3f s   floor: %.3f s   ratio: %.2f (goal: 3 or less)\n", best.seconds, floor,
              best.seconds / floor);
  std::printf("peak resident memory of the export: %ld KiB\n", best.peakKiB);
  // Only the temporary workspace is removed; a folder named by the caller stays.
  if (!keep) fs::remove_all(ws);
  return 0;
}

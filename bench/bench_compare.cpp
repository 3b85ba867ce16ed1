// Times a program against its floor, each as a process of its own, in
// alternating rounds, and reports the spread of the per-round ratio and the
// peak resident memory of both:
//   bench_compare [--rounds N] PRODUCT [ARG...] --floor FLOOR [ARG...]
// Both commands are started directly (no shell), in the environment and
// folder of the caller, standard output sent to /dev/null. One round runs
// both, the product first in even rounds and the floor first in odd ones,
// so that neither always finds the caches as the other left them; a
// warm-up round comes first and is not counted. Any exit status but 0
// stops the comparison with status 1. The last line of the report,
// "result: median-ratio R product-peak-kib K", is for scripts.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Command = std::vector<char*>;  // null-terminated argument vector

constexpr int kMinimumRounds = 11;

struct Timing {
  double seconds;
  long peakKiB;
};

[[noreturn]] void usage() {
  std::fprintf(stderr, "usage: bench_compare [--rounds N] PRODUCT [ARG...] --floor FLOOR [ARG...]\n");
  std::exit(2);
}

Timing runOnce(const Command& command) {
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execvp(command[0], command.data());
    std::perror(command[0]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    std::exit(1);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s ended with %s %d\n", command[0], WIFEXITED(status) ? "status" : "signal",
                 WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Series {
  std::vector<double> seconds;
  long peakKiB = 0;

  void add(const Timing& timing) {
    seconds.push_back(timing.seconds);
    peakKiB = std::max(peakKiB, timing.peakKiB);
  }
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = kMinimumRounds;
  int first = 1;
  if (argc > 2 && std::string_view(argv[1]) == "--rounds") {
    rounds = std::atoi(argv[2]);
    first = 3;
    if (rounds < kMinimumRounds) {
      std::fprintf(stderr, "bench_compare: at least %d rounds\n", kMinimumRounds);
      return 2;
    }
  }
  Command product, floor;
  Command* filling = &product;
  for (int i = first; i < argc; ++i) {
    if (filling == &product && std::string_view(argv[i]) == "--floor") filling = &floor;
    else filling->push_back(argv[i]);
  }
  if (product.empty() || floor.empty()) usage();
  product.push_back(nullptr);
  floor.push_back(nullptr);

  runOnce(product);
  runOnce(floor);
  Series productRuns, floorRuns;
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    Timing p{}, f{};
    if (round % 2 == 0) {
      p = runOnce(product);
      f = runOnce(floor);
    } else {
      f = runOnce(floor);
      p = runOnce(product);
    }
    productRuns.add(p);
    floorRuns.add(f);
    ratios.push_back(p.seconds / f.seconds);
  }
  std::printf("ratio over %d rounds: min %.2f  median %.2f  max %.2f\n", rounds,
              *std::min_element(ratios.begin(), ratios.end()), median(ratios),
              *std::max_element(ratios.begin(), ratios.end()));
  std::printf("product: median %.4f s, peak resident memory %ld KiB\n", median(productRuns.seconds),
              productRuns.peakKiB);
  std::printf("floor:   median %.4f s, peak resident memory %ld KiB\n", median(floorRuns.seconds), floorRuns.peakKiB);
  // For scripts that weigh the figures against their goals.
  std::printf("result: median-ratio %.3f product-peak-kib %ld\n", median(ratios), productRuns.peakKiB);
  return 0;
}

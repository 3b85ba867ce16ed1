// The floor of a report benchmark: the file work of the report and nothing
// else. Reads every INPUT whole and writes BYTES bytes to OUTPUT (created
// anew), all in 1 MiB blocks:
//   io_floor OUTPUT BYTES INPUT...
// The bytes written depend on the bytes read, so no step can be skipped.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

[[noreturn]] void fail(const char* what) {
  std::perror(what);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: io_floor OUTPUT BYTES INPUT...\n");
    return 2;
  }
  std::vector<unsigned char> block(kBlockBytes);
  unsigned char mix = 0;
  for (int i = 3; i < argc; ++i) {
    const int in = open(argv[i], O_RDONLY);
    if (in < 0) fail(argv[i]);
    for (ssize_t n; (n = read(in, block.data(), block.size())) != 0;) {
      if (n < 0) fail(argv[i]);
      mix = static_cast<unsigned char>(mix + block[static_cast<std::size_t>(n) - 1]);
    }
    close(in);
  }
  const int out = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (out < 0) fail(argv[1]);
  block.assign(block.size(), static_cast<unsigned char>('0' + mix % 10));
  for (unsigned long long left = std::strtoull(argv[2], nullptr, 10); left > 0;) {
    const std::size_t want = left < block.size() ? static_cast<std::size_t>(left) : block.size();
    const ssize_t n = write(out, block.data(), want);
    if (n < 0) fail(argv[1]);
    left -= static_cast<unsigned long long>(n);
  }
  if (close(out) != 0) fail(argv[1]);
  return 0;
}

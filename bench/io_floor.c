/* The floor of a report benchmark: the file work of the report and nothing
   else, in C with libc only, so that it starts as a program at its quickest:
     io_floor append|truncate OUTPUT BYTES INPUT...
   Reads every INPUT once, whole, and writes BYTES bytes to OUTPUT, opened
   as the report opens its output: appended to (a printer file) or created
   anew (the export). Reads and writes go in 64 KiB blocks. The bytes written
   depend on the bytes read, so no step can be skipped. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kBlockBytes = 64 * 1024 };

static unsigned char block[kBlockBytes];

static void fail(const char* what) {
  perror(what);
  exit(1);
}

int main(int argc, char** argv) {
  if (argc < 5 || (strcmp(argv[1], "append") != 0 && strcmp(argv[1], "truncate") != 0)) {
    fprintf(stderr, "usage: io_floor append|truncate OUTPUT BYTES INPUT...\n");
    return 2;
  }
  unsigned char mix = 0;
  for (int i = 4; i < argc; ++i) {
    const int in = open(argv[i], O_RDONLY);
    if (in < 0) fail(argv[i]);
    for (ssize_t n; (n = read(in, block, sizeof block)) != 0;) {
      if (n < 0) fail(argv[i]);
      mix = (unsigned char)(mix + block[n - 1]);
    }
    close(in);
  }
  const int mode = strcmp(argv[1], "append") == 0 ? O_APPEND : O_TRUNC;
  const int out = open(argv[2], O_WRONLY | O_CREAT | mode, 0666);
  if (out < 0) fail(argv[2]);
  memset(block, '0' + mix % 10, sizeof block);
  for (unsigned long long left = strtoull(argv[3], NULL, 10); left > 0;) {
    const size_t want = left < sizeof block ? (size_t)left : sizeof block;
    const ssize_t n = write(out, block, want);
    if (n < 0) fail(argv[2]);
    left -= (unsigned long long)n;
  }
  if (close(out) != 0) fail(argv[2]);
  return 0;
}

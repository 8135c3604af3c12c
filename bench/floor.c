/* The floor of a whole zarvek run on the C library: reads both data sets
 * and writes as many bytes as zarvek's result to a result file, the way
 * zarvek writes it (over the file from its start, then cut behind the last
 * byte), and does nothing else. Linked the way zarvek is.
 *
 * Usage: zarvek_floor A B RESULT BYTES, e.g. zarvek_floor a.csv b.csv
 * b.FLOOR.csv 402131. Exit status 0, or 2 when a file fails. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Room for the longest result file that zarvek writes. */
#define RESULT_CAPACITY (3000 * (451 + 2) + 3000 * (251 + 2) + 8 * 1024)

static char result[RESULT_CAPACITY];

/* Reads the whole file into result from at on, wrapping round at the end;
 * returns the bytes read, or -1. */
static long read_whole(const char* path, size_t at) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return -1;
  long total = 0;
  for (;;) {
    if (at == sizeof result) at = 0;
    ssize_t got = read(fd, result + at, sizeof result - at);
    if (got < 0) {
      close(fd);
      return -1;
    }
    if (got == 0) break;
    at += (size_t)got;
    total += got;
  }
  close(fd);
  return total;
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s A B RESULT BYTES\n", argv[0]);
    return 2;
  }
  char* end = NULL;
  unsigned long bytes = strtoul(argv[4], &end, 10);
  if (*end != '\0' || bytes > sizeof result) {
    fprintf(stderr, "%s: BYTES is at most %zu\n", argv[0], sizeof result);
    return 2;
  }
  long a = read_whole(argv[1], 0);
  long b = a < 0 ? -1 : read_whole(argv[2], (size_t)a % sizeof result);
  if (b < 0) {
    perror(argv[0]);
    return 2;
  }
  int fd = open(argv[3], O_WRONLY | O_CREAT, 0644);
  if (fd < 0) {
    perror(argv[3]);
    return 2;
  }
  size_t done = 0;
  while (done < bytes) {
    ssize_t put = write(fd, result + done, bytes - done);
    if (put < 0) {
      perror(argv[3]);
      return 2;
    }
    done += (size_t)put;
  }
  if (ftruncate(fd, (off_t)bytes) != 0 || close(fd) != 0) {
    perror(argv[3]);
    return 2;
  }
  return 0;
}

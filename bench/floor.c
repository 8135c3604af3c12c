/* The floor of a whole zarvek run on the C library: reads both data sets
 * and writes as many bytes as zarvek's result to a result file, the way
 * zarvek writes it (over the file from its start, then cut behind the last
 * byte), and does nothing else. Linked the way zarvek is.
 *
 * Usage: zarvek_floor A B RESULT BYTES, e.g. zarvek_floor a.csv b.csv
 * b.FLOOR.csv 402131. Exit status 0, or 2 when a file fails. */
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* BYTES long (at least one byte, to read into): both files are read into
 * it and the result is written from it. */
static char* result;
static size_t capacity;

/* Reads the whole file into result from at on, wrapping round at the end;
 * returns the bytes read, or -1. */
static long read_whole(const char* path, size_t at) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return -1;
  long total = 0;
  for (;;) {
    if (at == capacity) at = 0;
    ssize_t got = read(fd, result + at, capacity - at);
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
  errno = 0;
  unsigned long long bytes = strtoull(argv[4], &end, 10);
  if (argv[4][0] < '0' || argv[4][0] > '9' || *end != '\0' || errno != 0 ||
      bytes > (unsigned long long)SSIZE_MAX) {
    fprintf(stderr, "%s: BYTES is a count of bytes, not %s\n", argv[0], argv[4]);
    return 2;
  }
  capacity = bytes > 0 ? (size_t)bytes : 1;
  result = calloc(capacity, 1);
  if (result == NULL) {
    perror(argv[0]);
    return 2;
  }
  long a = read_whole(argv[1], 0);
  long b = a < 0 ? -1 : read_whole(argv[2], (size_t)a % capacity);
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

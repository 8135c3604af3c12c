// POSIX side of the platform interface: plain file descriptors.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "run/channels/platform.h"

namespace zarvek::platform {
namespace {

void set_error(ErrorText* error, int code) {
  if (error == nullptr) return;
  std::strncpy(error->text, std::strerror(code), sizeof(error->text) - 1);
  error->text[sizeof(error->text) - 1] = '\0';
  error->disk_full = code == ENOSPC || code == EDQUOT;
}

FileId id_of(const struct stat& status) {
  FileId id;
  id.volume = static_cast<std::uint64_t>(status.st_dev);
  id.index_low = static_cast<std::uint64_t>(status.st_ino);
  return id;
}

// A stream in non-blocking mode (a parent's setting on a shared pipe or
// terminal; it belongs to the open file, so it is not cleared) fails with
// EAGAIN when it is not ready: waits until it is. False when errno holds
// any other failure, a real one.
bool waited_until_ready(int fd, short events) {
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready = {fd, events, 0};
  while (::poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Adds to *written what went out, also when a later piece fails.
bool write_all(int fd, const char* bytes, std::size_t count, std::size_t* written, int* code) {
  while (count > 0) {
    ssize_t piece = ::write(fd, bytes, count);
    if (piece < 0) {
      if (errno == EINTR) continue;
      const int failure = errno;
      if (waited_until_ready(fd, POLLOUT)) continue;
      *code = failure;
      return false;
    }
    bytes += piece;
    count -= static_cast<std::size_t>(piece);
    *written += static_cast<std::size_t>(piece);
  }
  return true;
}

long read_some(int fd, char* bytes, std::size_t capacity, int* code) {
  for (;;) {
    ssize_t got = ::read(fd, bytes, capacity);
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    const int failure = errno;
    if (!waited_until_ready(fd, POLLIN)) {
      *code = failure;
      return -1;
    }
  }
}

Opened status_of_open_error(int code) {
  switch (code) {
    case ENOENT:
    case ENOTDIR:  // a path that runs through a plain file names nothing
      return Opened::kMissing;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
      return Opened::kDenied;
    default:
      return Opened::kFailed;
  }
}

OpenResult failed_open(int code) {
  OpenResult result;
  result.status = status_of_open_error(code);
  set_error(&result.error, code);
  return result;
}

OpenResult denied_open() {
  OpenResult result;
  result.status = Opened::kDenied;
  return result;
}

// A data set is read from a file, or from a pipe (a shell's process
// substitution gives one).
bool is_data_set(mode_t mode) { return S_ISREG(mode) || S_ISFIFO(mode); }
bool is_result_file(mode_t mode) { return S_ISREG(mode); }

// Completes an opening made without waiting: the file must still be of a
// kind that may be opened (the name may designate something else by now),
// and is read or written with waiting from here on.
OpenResult opened_as(int fd, bool (*may_open)(mode_t), Opened status_if_file) {
  OpenResult result;
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    set_error(&result.error, errno);
    ::close(fd);
    return result;
  }
  if (!may_open(status.st_mode)) {
    ::close(fd);
    return denied_open();
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    set_error(&result.error, errno);
    ::close(fd);
    return result;
  }
  result.status = status_if_file;
  result.handle = fd;
  result.id = id_of(status);
  return result;
}

}  // namespace

void start_console() { ::signal(SIGPIPE, SIG_IGN); }

// A terminal outlives the programs run in it.
bool console_closes_with_run() { return false; }

bool console_output_is_interactive() { return ::isatty(STDOUT_FILENO) == 1; }

long read_console(char* bytes, std::size_t capacity) {
  int code = 0;
  return read_some(STDIN_FILENO, bytes, capacity, &code);
}

long read_console_after_end(char* bytes, std::size_t capacity) {
  return read_console(bytes, capacity);
}

bool drop_typed_ahead() {
  if (::isatty(STDIN_FILENO) != 1) return false;
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  return true;
}

bool write_console(const char* bytes, std::size_t count, ErrorText* error) {
  std::size_t written = 0;
  int code = 0;
  if (write_all(STDOUT_FILENO, bytes, count, &written, &code)) return true;
  set_error(error, code);
  return false;
}

void write_diagnostic(const char* bytes, std::size_t count) {
  std::size_t written = 0;
  int code = 0;
  write_all(STDERR_FILENO, bytes, count, &written, &code);
}

bool open_closed_standard_streams(ErrorText* error) {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower descriptors are open by now, so this one is the lowest free.
    int null = ::open("/dev/null", O_RDWR);
    if (null < 0) {
      set_error(error, errno);
      return false;
    }
    if (null != fd) {
      const bool moved = ::dup2(null, fd) == fd;
      const int code = errno;
      ::close(null);
      if (!moved) {
        set_error(error, code);
        return false;
      }
    }
  }
  return true;
}

OutputFiles output_files() {
  OutputFiles files;
  for (int fd = STDOUT_FILENO; fd <= STDERR_FILENO; ++fd) {
    struct stat status;
    if (::fstat(fd, &status) == 0) files.ids[files.count++] = id_of(status);
  }
  return files;
}

bool is_console_input(const FileId& id) {
  struct stat status;
  if (::fstat(STDIN_FILENO, &status) != 0 || S_ISREG(status.st_mode)) return false;
  return id_of(status) == id;
}

void fail_writes_beyond_size_limit() {
  // Ignored, SIGXFSZ lets the write fail with EFBIG.
  ::signal(SIGXFSZ, SIG_IGN);
}

OpenResult open_for_reading(const char* path) {
  // stat() opens nothing, so a device, or a pipe without a writer, is
  // refused without waiting on it.
  struct stat named;
  if (::stat(path, &named) != 0) return failed_open(errno);
  if (!is_data_set(named.st_mode)) return denied_open();
  // A pipe waits for its writer, as its reader expects. A file is opened
  // without waiting, in case the name designates a device by now.
  const int wait = S_ISFIFO(named.st_mode) ? 0 : O_NONBLOCK;
  int fd = ::open(path, O_RDONLY | O_CLOEXEC | wait);
  if (fd < 0) return failed_open(errno);
  return opened_as(fd, is_data_set, Opened::kOpened);
}

OpenResult open_for_writing(const char* path) {
  // Nothing is opened that is not a file: a device or a pipe would take the
  // result, and opening one can itself wait or do something.
  struct stat named;
  if (::stat(path, &named) == 0 && !is_result_file(named.st_mode)) return denied_open();
  int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  bool read_only = false;
  if (fd < 0) {
    int code = errno;
    if (code == EACCES || code == EROFS) {
      fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
      read_only = fd >= 0;
    }
    if (fd < 0) {
      OpenResult result = failed_open(code);
      // A missing directory on the way is the system's own failure here:
      // the result file itself is created when it is missing.
      if (result.status == Opened::kMissing) result.status = Opened::kFailed;
      return result;
    }
  }
  OpenResult result =
      opened_as(fd, is_result_file, read_only ? Opened::kReadOnly : Opened::kOpened);
  if (result.status != Opened::kOpened) return result;
  // Two runs writing one file at once would leave it mixed: the run that
  // comes second refuses, before it writes. The lock belongs to this open
  // file alone (O_CLOEXEC: no child inherits it) and goes with its close or
  // the end of the process. A file system that keeps no locks still gets
  // its result.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) break;
    ::close(fd);
    result = OpenResult();
    result.status = Opened::kInUse;
    return result;
  }
  return result;
}

bool identify(const char* path, FileId* id) {
  struct stat status;
  if (::stat(path, &status) != 0) return false;
  *id = id_of(status);
  return true;
}

long read_file(Handle handle, char* bytes, std::size_t capacity, ErrorText* error) {
  int code = 0;
  long got = read_some(static_cast<int>(handle), bytes, capacity, &code);
  if (got < 0) set_error(error, code);
  return got;
}

bool write_file(Handle handle, const char* bytes, std::size_t count, std::size_t* written,
                ErrorText* error) {
  *written = 0;
  int code = 0;
  if (write_all(static_cast<int>(handle), bytes, count, written, &code)) return true;
  set_error(error, code);
  return false;
}

bool cut_file(Handle handle, std::uint64_t size, ErrorText* error) {
  if (::ftruncate(static_cast<int>(handle), static_cast<off_t>(size)) != 0) {
    set_error(error, errno);
    return false;
  }
  return true;
}

bool close_file(Handle handle, ErrorText* error) {
  if (::close(static_cast<int>(handle)) == 0) return true;
  set_error(error, errno);
  return false;
}

}  // namespace zarvek::platform

/*
 * Gives each end-to-end test its own temporary directory, fills it with files, and runs the tool
 * command there as a child process. The constructor makes `base_` with `mkdtemp` and `dir_` as
 * `base_/work`; `Run` and `RunOnce` fork, feed the input through a pipe, capture stdout and stderr
 * into files in `base_`, wait with a deadline, and append each run to `log_`. `SetToolCommand`
 * must be called before any run, since `RunOnce` executes those words. Setup helpers abort the
 * process when a system call fails, while `Read` only records a test failure. The destructor
 * deletes `base_` unless the current test has failed, and in that case prints the kept path and
 * the log.
 */
#include "workdir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "privilege.h"
#include "support/sjis.h"
#include "system.h"

namespace zarvek_e2e {

using zarvek::testing::readable;
namespace {

namespace fs = std::filesystem;

// Long enough for a slow start under an emulator; a tool that waits for more
// input than it is given gets end of file, so only a fault reaches this.
constexpr auto kRunTimeLimit = std::chrono::seconds(60);

// A function-local static, shared by `SetToolCommand` and `ToolCommand`; it stays empty until
// `SetToolCommand` is called.
std::vector<std::string>& CommandWords() {
  static std::vector<std::string> words;
  return words;
}

// Aborts instead of failing the test: a broken harness leaves nothing to check. `errno` still
// holds the cause from the call that just failed.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "e2e harness: %s: %s\n", what.c_str(), std::strerror(errno));
  std::abort();
}

// Turns "Suite.Name" into "Suite_Name", or "zarvek" outside a test, so the directory name shows
// the test. It is cut to 100 bytes to keep the `mkdtemp` pattern short.
std::string TestLabel() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string label = info ? std::string(info->test_suite_name()) + "." + info->name() : "zarvek";
  for (char& c : label) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return label.substr(0, 100);
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loops because `write` may take only part of the bytes, and retries on `EINTR`. Any other error
// ends the loop quietly.
void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;  // EPIPE: the tool ended without reading all of it
    done += static_cast<size_t>(n);
  }
}

}  // namespace

void SetToolCommand(std::vector<std::string> words) { CommandWords() = std::move(words); }
const std::vector<std::string>& ToolCommand() { return CommandWords(); }

Workdir::Workdir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/zarvek-e2e-" + TestLabel() + "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) Fail("mkdtemp " + pattern);
  base_ = buffer.data();
  // The capture files go in `base_`, beside `work`, so neither `Listing` nor the tool running in
  // `dir_` sees them.
  dir_ = base_ + "/work";
  if (mkdir(dir_.c_str(), 0755) != 0) Fail("mkdir " + dir_);
}

Workdir::~Workdir() {
  // The kept log holds each run's command, input, outcome and output.
  if (::testing::Test::HasFailure()) {
    std::printf("workdir kept: %s\n%s", dir_.c_str(), log_.c_str());
    return;
  }
  std::error_code ignored;
  fs::remove_all(base_, ignored);  // does not follow symlinks
}

std::string Workdir::PathOf(const std::string& name) const { return dir_ + "/" + name; }

void Workdir::Write(const std::string& name, const std::string& bytes) const {
  std::string path = PathOf(name);
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("create " + path);
  WriteAll(fd, bytes);
  // `fchmod` sets 0644 even when the file already existed or the umask would narrow it.
  if (fchmod(fd, 0644) != 0 || close(fd) != 0) Fail("write " + path);
}

void Workdir::Mkdir(const std::string& name) const {
  if (mkdir(PathOf(name).c_str(), 0755) != 0) Fail("mkdir " + name);
}

void Workdir::Symlink(const std::string& target, const std::string& name) const {
  if (symlink(target.c_str(), PathOf(name).c_str()) != 0) Fail("symlink " + name);
}

void Workdir::HardLink(const std::string& existing, const std::string& name) const {
  if (link(PathOf(existing).c_str(), PathOf(name).c_str()) != 0) Fail("link " + name);
}

void Workdir::Chmod(const std::string& name, mode_t mode) const {
  if (chmod(PathOf(name).c_str(), mode) != 0) Fail("chmod " + name);
}

void Workdir::OpenToEveryone() const {
  // 0711 lets other users pass through `base_` without listing it, where the capture files are;
  // 0777 lets an unprivileged run write in `dir_`.
  if (chmod(base_.c_str(), 0711) != 0 || chmod(dir_.c_str(), 0777) != 0) Fail("chmod " + dir_);
}

std::string Workdir::Read(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << name << " in " << dir_;
    return "";
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Workdir::Exists(const std::string& name) const {
  struct stat st;
  // Uses `lstat`, so a symlink whose target is missing still counts as existing.
  return lstat(PathOf(name).c_str(), &st) == 0;
}

std::vector<std::string> Workdir::Listing() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    std::string name = entry.path().lexically_relative(dir_).string();
    // A symlink to a directory gets no slash, and the iterator does not descend into it. Sorting
    // keeps the result independent of directory order.
    if (entry.is_directory() && !entry.is_symlink()) name += '/';
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

RunResult Workdir::Run(const std::string& input, const RunOptions& options) {
  RunResult result = RunOnce(input, options);
  // Now and then Wine ends a run with exit status 1 and no output at all,
  // a few milliseconds after it starts, before the program does: zarvek
  // itself ends with 0 or 2 only. Such a run changes nothing, and it gets
  // one more try.
  if (ToolSystem() == System::kWindows && result.exited && result.status == 1 &&
      result.out.empty() && result.err.empty()) {
    log_ += "---- Wine did not start the program: once more\n";
    result = RunOnce(input, options);
  }
  return result;
}

RunResult Workdir::RunOnce(const std::string& input, const RunOptions& options) {
  const std::vector<std::string> words =
      options.unprivileged ? UnprivilegedCommand(ToolCommand()) : ToolCommand();
  std::vector<char*> argv;
  // `execvp` takes `char*` but does not write through it; `words` keeps the strings alive until
  // the exec.
  for (const auto& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  std::string run_dir = options.in_directory.empty() ? dir_ : PathOf(options.in_directory);
  std::string out_path = base_ + "/stdout";
  std::string err_path = base_ + "/stderr";
  int pipe_fds[2];
  // `O_CLOEXEC` keeps the write end out of the child, which would otherwise hold its own stdin
  // open and never see end of file. Copies made with `dup2` lose the flag, so fds 0–2 survive the
  // exec.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) Fail("pipe");
  int out_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out_fd < 0 || err_fd < 0) Fail("create capture files in " + base_);

  pid_t pid = fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    if (chdir(run_dir.c_str()) != 0 || dup2(pipe_fds[0], 0) < 0 || dup2(out_fd, 1) < 0 ||
        dup2(err_fd, 2) < 0) {
      // 126 marks a setup failure, and 127 below marks a failed exec.
      _exit(126);
    }
    // An ignored `SIGPIPE` would survive `exec`; the default lets the tool die on a closed reader.
    signal(SIGPIPE, SIG_DFL);
    if (options.file_size_limit > 0) {
      // The limit is both soft and hard. The default `SIGXFSZ` kills the tool when it writes past
      // the limit, so the result reads "killed by signal".
      struct rlimit limit = {options.file_size_limit, options.file_size_limit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || signal(SIGXFSZ, SIG_DFL) == SIG_ERR) _exit(126);
    }
    // Closing 1 and 2 after the `dup2` leaves the tool with no output streams, so both capture
    // files stay empty.
    if (options.output_streams_closed && (close(1) != 0 || close(2) != 0)) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(pipe_fds[0]);
  close(out_fd);
  close(err_fd);
  // Writing blocks until the tool reads; closing the write end then gives the tool end of file.
  WriteAll(pipe_fds[1], input);
  close(pipe_fds[1]);

  RunResult result;
  int wait_status = 0;
  auto deadline = std::chrono::steady_clock::now() + kRunTimeLimit;
  bool timed_out = false;
  // Polls every 2 ms so the deadline can be enforced. After `SIGKILL`, the loop keeps going until
  // the child is reaped.
  while (true) {
    pid_t done = waitpid(pid, &wait_status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) Fail("waitpid");
    if (!timed_out && std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      timed_out = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The timeout is checked first, since a killed child would otherwise report signal 9. `exited`
  // stays false here and for any signal.
  if (timed_out) {
    result.how = "timed out";
  } else if (WIFEXITED(wait_status)) {
    result.exited = true;
    result.status = WEXITSTATUS(wait_status);
    result.how = "exit status " + std::to_string(result.status);
  } else {
    result.how = "killed by signal " + std::to_string(WTERMSIG(wait_status));
  }
  result.out = ReadWhole(out_path);
  result.err = ReadWhole(err_path);

  std::ostringstream entry;
  // `readable` shows the input and output bytes in a form that can be printed.
  entry << "---- run in " << run_dir << ":";
  for (const auto& word : words) entry << ' ' << word;
  entry << "\n---- console input:\n"
        << readable(input) << "\n---- " << result.how << "\n---- console output:\n"
        << readable(result.out) << "\n---- standard error:\n"
        << readable(result.err) << "\n";
  log_ += entry.str();
  return result;
}

}  // namespace zarvek_e2e

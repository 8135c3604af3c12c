#include "support/workdir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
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

#include "support/harness.h"
#include "support/privilege.h"
#include "support/sjis.h"
#include "support/tool_system.h"

namespace zarvek::tests {

namespace {

namespace fs = std::filesystem;

// Long enough for a slow start under an emulator; a tool that waits for more
// input than it is given gets end of file, so only a fault reaches this.
constexpr auto kRunTimeLimit = std::chrono::seconds(60);

std::vector<std::string>& command_words() {
  static std::vector<std::string> words;
  return words;
}

std::string test_label() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string label = info ? std::string(info->test_suite_name()) + "." + info->name() : "zarvek";
  for (char& c : label) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return label.substr(0, 100);
}

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) harness_failure("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;  // EPIPE: the tool ended without reading all of it
    done += static_cast<size_t>(n);
  }
}

// A descriptor for output that goes elsewhere than a capture file.
int output_not_captured(RunOptions::Output output) {
  if (output == RunOptions::Output::kFullDevice) {
    int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0) harness_failure("open /dev/full");
    return fd;
  }
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) harness_failure("pipe");
  close(ends[0]);
  return ends[1];
}

bool is_pipe(RunOptions::Output output) {
  return output == RunOptions::Output::kDrainedPipe || output == RunOptions::Output::kHeldPipe;
}

// A pseudo-terminal as an operator's: lines are handed over at Enter and
// Ctrl+D ends input, nothing typed is echoed, and output goes out as the
// tool wrote it (no LF turned into CR LF). Sets *terminal to the tool's end
// and returns the runner's.
int open_terminal(int* terminal) {
  int runner = -1;
  if (openpty(&runner, terminal, nullptr, nullptr, nullptr) != 0) harness_failure("openpty");
  struct termios modes;
  if (tcgetattr(*terminal, &modes) != 0) harness_failure("tcgetattr");
  modes.c_lflag |= ICANON;
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ISIG);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  if (tcsetattr(*terminal, TCSANOW, &modes) != 0) harness_failure("tcsetattr");
  if (fcntl(runner, F_SETFD, FD_CLOEXEC) != 0 || fcntl(*terminal, F_SETFD, FD_CLOEXEC) != 0) {
    harness_failure("fcntl F_SETFD");
  }
  return runner;
}

bool is_drained(RunOptions::Output output) {
  return is_pipe(output) || output == RunOptions::Output::kTerminal;
}

void add_flags(int fd, int flags) {
  int now = fcntl(fd, F_GETFL);
  if (now < 0 || fcntl(fd, F_SETFL, now | flags) != 0) harness_failure("fcntl F_SETFL");
}

// Reads what the pipe holds now, without waiting; the first *skip bytes
// (the runner's own) are dropped. False at its end.
bool drain(int fd, std::size_t* skip, std::string* out) {
  char bytes[4096];
  for (;;) {
    ssize_t n = read(fd, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    if (n <= 0) return false;
    std::size_t dropped = std::min(*skip, static_cast<std::size_t>(n));
    *skip -= dropped;
    out->append(bytes + dropped, static_cast<std::size_t>(n) - dropped);
  }
}

}  // namespace

std::size_t HeldConsole::written() const {
  int queued = 0;
  if (reader_ < 0 || ioctl(reader_, FIONREAD, &queued) != 0) return 0;
  std::size_t bytes = static_cast<std::size_t>(queued);
  return bytes > filler_ ? bytes - filler_ : 0;
}

void HeldConsole::close_reader() {
  if (reader_ >= 0) close(reader_);
  reader_ = -1;
}

bool eventually(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + kRunTimeLimit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void set_tool_command(std::vector<std::string> words) {
  // Each run has its own working directory, so a relative path of the
  // command or of the program (its last word) is made absolute here, from
  // the directory the suite was started in.
  char cwd[4096];
  if (!words.empty() && getcwd(cwd, sizeof cwd)) {
    for (std::string* word : {&words.front(), &words.back()}) {
      if (word->find('/') != std::string::npos && (*word)[0] != '/') {
        *word = std::string(cwd) + "/" + *word;
      }
    }
  }
  command_words() = std::move(words);
}
const std::vector<std::string>& tool_command() { return command_words(); }

Workdir::Workdir() {
  base_ = make_temporary_directory(test_label());
  dir_ = base_ + "/work";
  if (mkdir(dir_.c_str(), 0755) != 0) harness_failure("mkdir " + dir_);
}

Workdir::~Workdir() {
  if (testing::Test::HasFailure()) {
    std::printf("workdir kept: %s\n%s", dir_.c_str(), log_.c_str());
    return;
  }
  std::error_code ignored;
  fs::remove_all(base_, ignored);  // does not follow symlinks
}

std::string Workdir::path_of(const std::string& name) const { return dir_ + "/" + name; }

void Workdir::write_file(const std::string& name, const std::string& bytes) const {
  std::string path = path_of(name);
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) harness_failure("create " + path);
  write_all(fd, bytes);
  if (fchmod(fd, 0644) != 0 || close(fd) != 0) harness_failure("write " + path);
}

void Workdir::make_directory(const std::string& name) const {
  if (mkdir(path_of(name).c_str(), 0755) != 0) harness_failure("mkdir " + name);
}

void Workdir::make_symlink(const std::string& target, const std::string& name) const {
  if (symlink(target.c_str(), path_of(name).c_str()) != 0) harness_failure("symlink " + name);
}

void Workdir::make_hard_link(const std::string& existing, const std::string& name) const {
  if (link(path_of(existing).c_str(), path_of(name).c_str()) != 0) harness_failure("link " + name);
}

void Workdir::make_fifo(const std::string& name) const {
  if (mkfifo(path_of(name).c_str(), 0644) != 0) harness_failure("mkfifo " + name);
}

void Workdir::make_socket(const std::string& name) const {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  const std::string path = path_of(name);
  if (path.size() >= sizeof(address.sun_path)) {
    errno = ENAMETOOLONG;
    harness_failure("socket " + path);
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    harness_failure("socket " + path);
  }
  close(fd);
}

void Workdir::change_mode(const std::string& name, mode_t mode) const {
  if (chmod(path_of(name).c_str(), mode) != 0) harness_failure("chmod " + name);
}

void Workdir::open_to_everyone() const {
  if (chmod(base_.c_str(), 0711) != 0 || chmod(dir_.c_str(), 0777) != 0)
    harness_failure("chmod " + dir_);
}

std::string Workdir::read_file(const std::string& name) const {
  std::ifstream in(path_of(name), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << name << " in " << dir_;
    return "";
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Workdir::exists(const std::string& name) const {
  struct stat st;
  return lstat(path_of(name).c_str(), &st) == 0;
}

std::vector<std::string> Workdir::listing() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    std::string name = entry.path().lexically_relative(dir_).string();
    if (entry.is_directory() && !entry.is_symlink()) name += '/';
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

RunResult Workdir::run(const std::string& input, const RunOptions& options) {
  RunResult result = run_once(input, options);
  // Now and then Wine ends a run with exit status 1 and no output at all,
  // a few milliseconds after it starts, before the program does: zarvek
  // itself ends with 0 or 2 only. Such a run changes nothing, and it gets
  // one more try.
  if (tool_system() == System::kWindows && result.exited && result.status == 1 &&
      result.out.empty() && result.err.empty()) {
    log_ += "---- Wine did not start the program: once more\n";
    result = run_once(input, options);
  }
  return result;
}

namespace {

// The tool's three standard streams, and the runner's ends of them.
struct Streams {
  int input = -1;          // the tool's console input
  int output = -1;         // the tool's console output
  int diagnostics = -1;    // the tool's standard error
  int typist = -1;         // the runner's end of console input
  int reader = -1;         // the runner's end of console output on a pipe or terminal
  std::size_t filler = 0;  // the runner's own bytes in a held pipe

  // The tool's end of a terminal that console input or output or both are
  // on, and the runner's end of one that console input alone is on.
  int terminal = -1;
  int input_terminal = -1;
};

// Console input on a pipe, console output and diagnostics in the capture
// files, unless options put them elsewhere.
Streams open_streams(const RunOptions& options, const std::string& out_path,
                     const std::string& err_path, const std::string& input_path) {
  Streams streams;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) harness_failure("pipe");
  streams.input = pipe_fds[0];
  streams.typist = pipe_fds[1];
  streams.output = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  streams.diagnostics = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (streams.output < 0 || streams.diagnostics < 0) harness_failure("create capture files");
  if (is_pipe(options.console_output)) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) harness_failure("pipe");
    close(streams.output);
    streams.output = ends[1];
    streams.reader = ends[0];
    if (options.console_output == RunOptions::Output::kHeldPipe) {
      int capacity = fcntl(streams.output, F_SETPIPE_SZ, 4096);
      if (capacity < 0) harness_failure("F_SETPIPE_SZ");
      if (options.held_room > static_cast<std::size_t>(capacity)) {
        errno = EINVAL;
        harness_failure("room in the held pipe");
      }
      streams.filler = static_cast<std::size_t>(capacity) - options.held_room;
      write_all(streams.output, std::string(streams.filler, 'f'));
    }
    // The two ends are open files of their own: the tool's stays as asked.
    add_flags(streams.reader, O_NONBLOCK);
    if (options.console_output_nonblocking) add_flags(streams.output, O_NONBLOCK);
  } else if (options.console_output == RunOptions::Output::kTerminal) {
    close(streams.output);
    close(streams.input);
    close(streams.typist);
    // The tool reads and writes its end; the runner types on its own.
    streams.reader = open_terminal(&streams.output);
    streams.input = streams.output;
    streams.terminal = streams.output;
    streams.typist = dup(streams.reader);
    if (streams.typist < 0 || fcntl(streams.typist, F_SETFD, FD_CLOEXEC) != 0)
      harness_failure("dup");
    add_flags(streams.reader, O_NONBLOCK);
  } else if (options.console_output != RunOptions::Output::kCaptured) {
    close(streams.output);
    streams.output = output_not_captured(options.console_output);
  }
  if (options.diagnostics_on_full_device) {
    close(streams.diagnostics);
    streams.diagnostics = output_not_captured(RunOptions::Output::kFullDevice);
  }
  if (options.diagnostics_with_console_output) {
    close(streams.diagnostics);
    streams.diagnostics = dup(streams.output);
    if (streams.diagnostics < 0) harness_failure("dup");
  }
  if (options.input_on_terminal) {
    if (options.console_output == RunOptions::Output::kTerminal || !input_path.empty()) {
      errno = EINVAL;
      harness_failure("console input on a terminal beside kTerminal or an input file");
    }
    close(streams.input);
    close(streams.typist);
    // The runner's end stays open until the tool has ended: a terminal
    // whose other end has gone reads no more.
    streams.input_terminal = open_terminal(&streams.input);
    streams.terminal = streams.input;
    streams.typist = dup(streams.input_terminal);
    if (streams.typist < 0 || fcntl(streams.typist, F_SETFD, FD_CLOEXEC) != 0)
      harness_failure("dup");
  }
  if (!input_path.empty()) {
    // Console output on a terminal stays there.
    if (streams.input != streams.output) close(streams.input);
    close(streams.typist);
    streams.input = open(input_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (streams.input < 0) harness_failure("open " + input_path);
    streams.typist = -1;  // nothing to type
  }
  if (options.console_input_nonblocking) add_flags(streams.input, O_NONBLOCK);
  return streams;
}

// Starts the tool in run_dir on the streams, with the options' environment
// and limits, and closes the tool's ends of the streams in the runner.
pid_t spawn(const std::vector<std::string>& words, const std::string& run_dir,
            const Streams& streams, const RunOptions& options) {
  std::vector<char*> argv;
  for (const auto& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) harness_failure("fork");
  if (pid == 0) {
    if (chdir(run_dir.c_str()) != 0 || dup2(streams.input, 0) < 0 || dup2(streams.output, 1) < 0 ||
        dup2(streams.diagnostics, 2) < 0) {
      _exit(126);
    }
    // A terminal is the controlling one of a session of the tool's own, as
    // in a terminal window.
    if (streams.terminal >= 0 && (setsid() < 0 || ioctl(streams.terminal, TIOCSCTTY, 0) != 0)) {
      _exit(126);
    }
    if (unsetenv("ZARVEK_NOTES") != 0) _exit(126);
    for (const std::string& variable : options.environment) {
      const std::size_t equals = variable.find('=');
      if (equals == std::string::npos ||
          setenv(variable.substr(0, equals).c_str(), variable.c_str() + equals + 1, 1) != 0) {
        _exit(126);
      }
    }
    signal(SIGPIPE, SIG_DFL);
    if (options.file_size_limit > 0) {
      struct rlimit limit = {options.file_size_limit, options.file_size_limit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || signal(SIGXFSZ, SIG_DFL) == SIG_ERR) _exit(126);
    }
    if (options.output_streams_closed && (close(1) != 0 || close(2) != 0)) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(streams.input);
  if (streams.output != streams.input) close(streams.output);
  close(streams.diagnostics);
  return pid;
}

struct Ending {
  int wait_status = 0;
  bool timed_out = false;
  std::string drained;      // what the tool wrote to a pipe or terminal
  bool typed_then = false;  // the later input was typed
};

// Input typed on a terminal once the tool shows a text and waits at it.
struct LaterInput {
  std::string when_shown;
  std::string then;
};

// How long a tool that shows the awaited text must go on running before the
// later input is typed: one that read its answer from what was typed ahead
// ends within it.
constexpr auto kStillWaiting = std::chrono::milliseconds(300);

// Reads what the tool writes to reader (when it is not -1) until the tool
// has ended, and ends it after the run's time limit. On a terminal, types
// the later input on reader once the tool waits at its text.
Ending drain_and_wait(pid_t pid, int reader, std::size_t filler, const LaterInput& later) {
  Ending ending;
  auto deadline = std::chrono::steady_clock::now() + kRunTimeLimit;
  bool later_pending = !later.then.empty();
  std::chrono::steady_clock::time_point shown_at{};
  bool shown = false;
  while (true) {
    // The pipe's end may never come under Wine, whose server can hold a
    // copy of the writing end after the program has ended: what is there
    // once it has ended is all of it.
    if (reader >= 0 && !drain(reader, &filler, &ending.drained)) {
      close(reader);
      reader = -1;
    }
    pid_t done = waitpid(pid, &ending.wait_status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) harness_failure("waitpid");
    if (later_pending && reader >= 0) {
      const std::string& out = ending.drained;
      const bool ends_with_text = out.size() >= later.when_shown.size() &&
                                  out.compare(out.size() - later.when_shown.size(),
                                              later.when_shown.size(), later.when_shown) == 0;
      if (ends_with_text && !shown) shown_at = std::chrono::steady_clock::now();
      shown = ends_with_text;
      if (shown && std::chrono::steady_clock::now() - shown_at >= kStillWaiting) {
        write_all(reader, later.then);
        ending.typed_then = true;
        later_pending = false;
      }
    }
    if (!ending.timed_out && std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      ending.timed_out = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (reader >= 0) {
    drain(reader, &filler, &ending.drained);
    close(reader);
  }
  return ending;
}

std::string how_it_ended(const Ending& ending, RunResult* result) {
  if (ending.timed_out) return "timed out";
  if (!WIFEXITED(ending.wait_status)) {
    return "killed by signal " + std::to_string(WTERMSIG(ending.wait_status));
  }
  result->exited = true;
  result->status = WEXITSTATUS(ending.wait_status);
  return "exit status " + std::to_string(result->status);
}

// The run as the failure report shows it.
std::string log_entry(const std::string& run_dir, const std::vector<std::string>& words,
                      const RunOptions& options, const std::string& input,
                      const RunResult& result) {
  std::ostringstream entry;
  entry << "---- run in " << run_dir << ":";
  for (const auto& word : words) entry << ' ' << word;
  for (const auto& variable : options.environment) entry << "\n---- with " << variable;
  if (options.console_output == RunOptions::Output::kTerminal) entry << "\n---- on a terminal";
  if (options.input_on_terminal) entry << "\n---- console input on a terminal";
  if (!options.input_file.empty()) entry << "\n---- console input from " << options.input_file;
  entry << "\n---- console input:\n" << readable(input);
  if (result.typed_then) entry << "\n---- then typed:\n" << readable(options.typed_then);
  entry << "\n---- " << result.how << "\n---- console output:\n"
        << readable(result.out) << "\n---- standard error:\n"
        << readable(result.err) << "\n";
  return entry.str();
}

}  // namespace

RunResult Workdir::run_once(const std::string& input, const RunOptions& options) {
  std::vector<std::string> words =
      options.unprivileged ? unprivileged_command(tool_command()) : tool_command();
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  const std::string run_dir = options.in_directory.empty() ? dir_ : path_of(options.in_directory);
  const std::string out_path = console_capture();
  const std::string err_path = diagnostics_capture();
  const std::string input_path = options.input_file.empty() ? "" : path_of(options.input_file);
  Streams streams = open_streams(options, out_path, err_path, input_path);
  const pid_t pid = spawn(words, run_dir, streams, options);

  if (options.input_delay.count() > 0) std::this_thread::sleep_for(options.input_delay);
  if (streams.typist >= 0) {
    write_all(streams.typist, input);
    // On a terminal input ends where the operator types Ctrl+D: closing the
    // runner's copy changes nothing while it reads the output.
    close(streams.typist);
  }
  if (options.console_output == RunOptions::Output::kHeldPipe && options.while_held) {
    HeldConsole held(pid, streams.reader, streams.filler);
    options.while_held(held);
    streams.reader = held.reader();
  }
  LaterInput later;
  if (options.console_output == RunOptions::Output::kTerminal) {
    later = {options.typed_when_shown, options.typed_then};
  }
  const Ending ending = drain_and_wait(pid, streams.reader, streams.filler, later);
  if (streams.input_terminal >= 0) close(streams.input_terminal);

  RunResult result;
  result.how = how_it_ended(ending, &result);
  result.out = is_drained(options.console_output) ? ending.drained : read_whole(out_path);
  result.err = options.diagnostics_with_console_output ? "" : read_whole(err_path);
  result.typed_then = ending.typed_then;
  log_ += log_entry(run_dir, words, options, input, result);
  return result;
}

}  // namespace zarvek::tests

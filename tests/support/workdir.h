// A fresh directory per test in which zarvek is run with fixture files, with
// its console input fed on a pipe and its console output and diagnostics
// captured outside the directory, so that the directory holds only the
// fixtures and what the tool made of them.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zarvek::tests {

// The words that start the tool (e.g. "/path/zarvek" or "wine /path/zarvek.exe"),
// set once by main; a relative program path is taken from the directory the
// test program was started in.
void set_tool_command(std::vector<std::string> words);
const std::vector<std::string>& tool_command();

struct RunResult {
  bool exited = false;      // false when killed by a signal or by the time limit
  int status = -1;          // exit status when exited
  std::string out;          // console output
  std::string err;          // standard error
  std::string how;          // "exit status N", "killed by signal N", "timed out"
  bool typed_then = false;  // RunOptions::typed_then was typed
};

// Console output on a pipe of one page that the runner has filled with
// bytes of its own, held so while the test looks at the running tool.
class HeldConsole {
 public:
  HeldConsole(pid_t tool, int reader, std::size_t filler)
      : tool_(tool), reader_(reader), filler_(filler) {}
  pid_t tool() const { return tool_; }
  // The bytes the tool has written into the pipe so far.
  std::size_t written() const;
  // The reader goes away, unread: the tool's next write fails.
  void close_reader();
  bool reader_closed() const { return reader_ < 0; }
  int reader() const { return reader_; }

 private:
  pid_t tool_;
  int reader_;
  std::size_t filler_;
};

// Waits until condition holds, for at most a time long enough for a slow
// start under an emulator; false when it never did.
bool eventually(const std::function<bool()>& condition);

struct RunOptions {
  // Run the tool as an unprivileged user when the suite runs as root, so that
  // permission bits stop it (see privilege.h).
  bool unprivileged = false;
  // The directory, relative to the Workdir, to run the tool in; the Workdir
  // itself when empty.
  std::string in_directory = {};
  // When not 0, the size no file may grow beyond while the tool runs (its
  // console output and diagnostics included), set as a shell's ulimit -f
  // sets it: a write past it raises SIGXFSZ, which the tool must turn into
  // a failed write (EFBIG), as on a disk that fills up.
  rlim_t file_size_limit = 0;
  // Start the tool with console output and standard error closed, as a
  // cron job may; neither is captured then.
  bool output_streams_closed = false;
  // Where console output goes: a capture file; a full device (/dev/full);
  // a pipe whose reader has closed it; a pipe that the runner drains as
  // the tool writes (as `zarvek | iconv ...`); or a pipe of one page
  // (F_SETPIPE_SZ, Linux) that the runner fills with bytes of its own until
  // held_room bytes are free, reads nothing from while while_held runs
  // (output paused, or a reader that does not read), then drains; or, with
  // kTerminal, a pseudo-terminal that console input comes from too, as an
  // operator's terminal: canonical input without echo, output without
  // processing (bytes arrive as written), input typed as it stands ("\x04"
  // is Ctrl+D), drained as the tool writes. out holds what the tool wrote,
  // of a pipe or terminal too.
  enum class Output { kCaptured, kFullDevice, kClosedPipe, kDrainedPipe, kHeldPipe, kTerminal };
  Output console_output = Output::kCaptured;
  std::size_t held_room = 0;
  std::function<void(HeldConsole&)> while_held = {};
  // Standard error on the full device too, instead of being captured.
  bool diagnostics_on_full_device = false;
  // Standard error on the console output's pipe, as 2>&1 puts it: out holds
  // both, err nothing.
  bool diagnostics_with_console_output = false;
  // Console input, or console output on a pipe, in non-blocking mode, as a
  // parent may leave a shared pipe (O_NONBLOCK, set on the tool's end).
  bool console_input_nonblocking = false;
  bool console_output_nonblocking = false;
  // Console input is written this late, after the tool has started.
  std::chrono::milliseconds input_delay{0};
  // On a terminal: once console output ends with typed_when_shown and the
  // tool still runs a moment later, typed_then is typed too, as an operator
  // answers a wait after reading what it shows. A tool that took input
  // typed ahead as that answer has ended by then, and nothing is typed.
  std::string typed_when_shown = {};
  std::string typed_then = {};
  // When not empty, console input comes from this file of the directory,
  // as `zarvek < answers.csv` gives it, and input is not written. With
  // kTerminal, console output stays on the terminal.
  std::string input_file = {};
  // Console input on a pseudo-terminal as kTerminal's, typed as it stands,
  // while console output goes where console_output says (not kTerminal),
  // as `zarvek | iconv ...` typed at a terminal.
  bool input_on_terminal = false;
  // Variables set for the tool, "NAME=value". ZARVEK_NOTES is taken out of
  // the runner's own environment first, so that a setting of the developer's
  // never decides what a test sees.
  std::vector<std::string> environment = {};
  // Command-line arguments after the tool's own words, as a file dropped
  // on its icon gives one.
  std::vector<std::string> arguments = {};
};

class Workdir {
 public:
  // Creates the directory, named after the running test.
  Workdir();
  // Removes the directory when the test passed; keeps it and prints its path,
  // and every run made in it, when the test failed.
  ~Workdir();
  Workdir(const Workdir&) = delete;
  Workdir& operator=(const Workdir&) = delete;

  const std::string& dir() const { return dir_; }
  // The file that captures console output (outside the directory).
  std::string console_capture() const { return base_ + "/stdout"; }
  // The file that captures standard error (outside the directory).
  std::string diagnostics_capture() const { return base_ + "/stderr"; }
  std::string path_of(const std::string& name) const;

  // Fixtures. Names are relative to the directory; files are made 0644.
  void write_file(const std::string& name, const std::string& bytes) const;
  void make_directory(const std::string& name) const;
  void make_symlink(const std::string& target, const std::string& name) const;
  void make_hard_link(const std::string& existing, const std::string& name) const;
  void make_fifo(const std::string& name) const;
  // A Unix-domain socket bound to the name; nothing listens on it.
  void make_socket(const std::string& name) const;
  void change_mode(const std::string& name, mode_t mode) const;
  // Lets the unprivileged user of RunOptions enter the directory and create
  // files in it.
  void open_to_everyone() const;

  // The file's bytes; a test failure when it cannot be read.
  std::string read_file(const std::string& name) const;
  bool exists(const std::string& name) const;  // the link itself for a symlink
  // Every entry below the directory, relative and sorted; directories end in '/'.
  std::vector<std::string> listing() const;

  // Runs the tool with the directory (or options.in_directory) as its
  // working directory, writes `input` to its console input and closes it,
  // and waits for it to end.
  RunResult run(const std::string& input, const RunOptions& options = {});

 private:
  RunResult run_once(const std::string& input, const RunOptions& options);

  std::string base_;  // holds dir_ and the capture files
  std::string dir_;
  std::string log_;  // every run, for the failure report
};

}  // namespace zarvek::tests

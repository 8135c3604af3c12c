// A fresh directory per test in which zarvek is run with fixture files, with
// its console input fed on a pipe and its console output and diagnostics
// captured outside the directory, so that the directory holds only the
// fixtures and what the tool made of them.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace zarvek::tests {

// The words that start the tool (e.g. "/path/zarvek" or "wine /path/zarvek.exe"),
// set once by main; a relative program path is taken from the directory the
// test program was started in.
void set_tool_command(std::vector<std::string> words);
const std::vector<std::string>& tool_command();

struct RunResult {
  bool exited = false;  // false when killed by a signal or by the time limit
  int status = -1;      // exit status when exited
  std::string out;      // console output
  std::string err;      // standard error
  std::string how;      // "exit status N", "killed by signal N", "timed out"
};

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
  // Where console output goes instead of being captured: a full device
  // (/dev/full), or a pipe whose reader has closed it.
  enum class Output { kCaptured, kFullDevice, kClosedPipe };
  Output console_output = Output::kCaptured;
  // Standard error on the full device too, instead of being captured.
  bool diagnostics_on_full_device = false;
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

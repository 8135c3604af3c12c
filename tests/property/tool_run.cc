/*
 * Runs a command as a child process inside a temporary base directory, feeds it a saved console
 * input, and collects its console output, standard error and result file. The constructor creates
 * the base once with mkdtemp. Each run() empties and refills base/work, writes the input to
 * base/stdin, and forks. The child redirects its streams to files in the base, changes into work
 * and executes the command; the parent waits, then reads those files back. The destructor deletes
 * the base unless keep() was called.
 */
#include "tool_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zarvek_property {
namespace {

namespace fs = std::filesystem;

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Checking the flush turns a failed write into an exception, so the tool is never started on a
  // short file.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

bool read_file(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // This returns false only when the file cannot be opened, and run() uses that to tell whether a
  // result file exists.
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

ToolDirectory::ToolDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zarvek-property-XXXXXX";
  // mkdtemp overwrites the XXXXXX in place, so pattern then holds the created path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp " + pattern);
  base_ = pattern;
}

ToolDirectory::~ToolDirectory() {
  if (keep_) return;
  std::error_code ignored;
  fs::remove_all(base_, ignored);
}

ToolRun ToolDirectory::run(const std::vector<std::string>& command, const std::string& a_bytes,
                           const std::string& b_bytes, const std::string& console_input,
                           unsigned time_limit) {
  const std::string work = base_ + "/work";
  std::error_code ignored;
  // Removing work first keeps a result file from an earlier run from passing for this run's.
  fs::remove_all(work, ignored);
  fs::create_directory(work);
  write_file(work + "/dataA.csv", a_bytes);
  write_file(work + "/dataB.csv", b_bytes);
  write_file(base_ + "/stdin", console_input);

  // execvp needs non-const char pointers, so argv points into this copy, which must live until the
  // exec.
  std::vector<std::string> words = command;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  ToolRun run;
  pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    int in = open((base_ + "/stdin").c_str(), O_RDONLY);
    int out = open((base_ + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open((base_ + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
        chdir(work.c_str()) != 0) {
      // A setup failure exits with 126 and a failed exec with 127, so the parent reports "exit
      // status 126" or "exit status 127".
      _exit(126);
    }
    alarm(time_limit);  // stays set across exec: a hanging tool is killed
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  // Interrupted waits are retried; any other failure returns with how still empty.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return run;
  }
  if (WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
    run.how = "exit status " + std::to_string(run.status);
  } else {
    run.how = "killed by signal " + std::to_string(WTERMSIG(status));
  }
  read_file(base_ + "/stdout", &run.out);
  read_file(base_ + "/stderr", &run.err);
  run.result_exists = read_file(work + "/dataB.ZARVEK.csv", &run.result);
  return run;
}

}  // namespace zarvek_property

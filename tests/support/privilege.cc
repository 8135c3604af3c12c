#include "support/privilege.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "support/harness.h"

namespace zarvek::tests {
namespace {

namespace fs = std::filesystem;

// The conventional "nobody" user and group.
constexpr uid_t kUser = 65534;
constexpr gid_t kGroup = 65534;

// A copy of a program in a directory of its own, readable and executable by
// everyone; removed with the directory when the suite ends.
class ProgramCopy {
 public:
  explicit ProgramCopy(const std::string& program) {
    dir_ = make_temporary_directory("e2e-program");
    path_ = dir_ + "/" + fs::path(program).filename().string();
    std::error_code error;
    fs::copy_file(program, path_, error);
    if (error) {
      std::fprintf(stderr, "e2e harness: copy %s to %s: %s\n", program.c_str(), path_.c_str(),
                   error.message().c_str());
      std::abort();
    }
    if (chmod(dir_.c_str(), 0755) != 0 || chmod(path_.c_str(), 0755) != 0)
      harness_failure("chmod " + path_);
  }
  ~ProgramCopy() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  ProgramCopy(const ProgramCopy&) = delete;
  ProgramCopy& operator=(const ProgramCopy&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

int try_open(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return errno;
  close(fd);
  return 0;
}

}  // namespace

std::vector<std::string> unprivileged_command(const std::vector<std::string>& command) {
  if (geteuid() != 0 || command.empty()) return command;
  std::vector<std::string> words = {"setpriv", "--reuid=" + std::to_string(kUser),
                                    "--regid=" + std::to_string(kGroup), "--clear-groups"};
  // Wine refuses a prefix that the user does not own, so that user has one
  // of its own; the rest of the environment is kept.
  const char* prefix = std::getenv("ZARVEK_E2E_UNPRIVILEGED_WINEPREFIX");
  if (prefix && *prefix) {
    words.insert(words.end(), {"env", std::string("WINEPREFIX=") + prefix});
  }
  static const ProgramCopy copy(command.back());
  words.insert(words.end(), command.begin(), command.end() - 1);
  words.push_back(copy.path());
  return words;
}

int open_errno_as_tool_user(const std::string& path, int flags) {
  if (geteuid() != 0) return try_open(path, flags);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setresgid(kGroup, kGroup, kGroup) != 0 ||
        setresuid(kUser, kUser, kUser) != 0) {
      _exit(255);
    }
    _exit(try_open(path, flags));
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
  return WEXITSTATUS(status);
}

}  // namespace zarvek::tests

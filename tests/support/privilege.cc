#include "support/privilege.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace zarvek::testing {
namespace {

// The conventional "nobody" user and group.
constexpr uid_t kUser = 65534;
constexpr gid_t kGroup = 65534;

int try_open(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return errno;
  close(fd);
  return 0;
}

}  // namespace

std::vector<std::string> unprivileged_prefix() {
  if (geteuid() != 0) return {};
  std::vector<std::string> words = {"setpriv", "--reuid=" + std::to_string(kUser),
                                    "--regid=" + std::to_string(kGroup), "--clear-groups"};
  // Wine refuses a prefix that the user does not own, so that user has one
  // of its own; the rest of the environment is kept.
  const char* prefix = std::getenv("ZARVEK_E2E_UNPRIVILEGED_WINEPREFIX");
  if (prefix && *prefix) {
    words.insert(words.end(), {"env", std::string("WINEPREFIX=") + prefix});
  }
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

}  // namespace zarvek::testing

// Permission bits stop nothing for root, so a test that needs them (an
// unreadable file, a read-only file) runs the tool as an unprivileged user
// when the suite itself runs as root. For the Windows program under Wine,
// ZARVEK_E2E_UNPRIVILEGED_WINEPREFIX names the Wine prefix of that user.
#pragma once

#include <string>
#include <vector>

namespace zarvek::tests {

// The command that starts the tool for such a test: as the user and with a
// copy of the program (the command's last word) in a directory of the
// suite's own that the user can read, since the user may be unable to enter
// the directory the program was built in. The command as it is when the
// suite does not run as root.
std::vector<std::string> unprivileged_command(const std::vector<std::string>& command);

// Opens `path` with `flags` as the user that the tool runs as in such a test
// and returns 0 when that succeeds, else the errno. A test first checks with
// this that the permission really denies, so that it cannot pass vacuously.
int open_errno_as_tool_user(const std::string& path, int flags);

}  // namespace zarvek::tests

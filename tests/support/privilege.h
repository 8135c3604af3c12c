// Permission bits stop nothing for root, so a test that needs them (an
// unreadable file, a read-only file) runs the tool as an unprivileged user
// when the suite itself runs as root. For the Windows program under Wine,
// ZARVEK_E2E_UNPRIVILEGED_WINEPREFIX names the Wine prefix of that user.
#pragma once

#include <string>
#include <vector>

namespace zarvek::testing {

// The words put before the tool's command for such a test: empty when the
// suite does not run as root.
std::vector<std::string> unprivileged_prefix();

// Opens `path` with `flags` as the user that the tool runs as in such a test
// and returns 0 when that succeeds, else the errno. A test first checks with
// this that the permission really denies, so that it cannot pass vacuously.
int open_errno_as_tool_user(const std::string& path, int flags);

}  // namespace zarvek::testing

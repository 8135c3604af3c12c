// What the runner of the real program and its unprivileged user share: the
// end of the suite when the machine refuses it something, and directories
// of its own.
#pragma once

#include <string>

namespace zarvek::tests {

// Ends the suite: a step of the harness itself failed (errno says why), so
// no test result could be trusted.
[[noreturn]] void harness_failure(const std::string& what);

// Creates a directory of the suite's own under TMPDIR (or /tmp), named
// zarvek-<label>-<six random characters>, and returns its path.
std::string make_temporary_directory(const std::string& label);

}  // namespace zarvek::tests

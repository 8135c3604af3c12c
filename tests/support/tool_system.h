// The system that the program under test is built for, and what the suite
// expects differently from it: the name a typed file name has on disk, and
// the system's own texts for failures of the file layer.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace zarvek::tests {

enum class System {
  kLinux,    // the build machine's own program
  kWindows,  // the Windows program, run under Wine on the build machine
};

// Set once by main, from --system=; the build machine's system otherwise.
void set_tool_system(System system);
System tool_system();
// "" or "linux" -> kLinux, "windows" -> kWindows; nothing for another name.
std::optional<System> system_named(const std::string& name);

// Why a case on the runner's pseudo-terminal does not apply to the Windows
// program: Wine makes the terminal a console of its own, whose bytes are
// Wine's and not the program's.
inline constexpr const char kTerminalUnderWine[] =
    "under Wine a Unix terminal is a console of Wine's own: it echoes what is typed, adds "
    "escape sequences and converts the text to the terminal's character set; the console-window "
    "check covers a console";

// Why a case that makes a write fail at a file-size limit does not apply to
// the Windows program: Windows has no such limit.
inline constexpr const char kFileSizeLimitUnderWine[] =
    "the write fails at a Unix file-size limit (ulimit -f), which Windows does not have: what "
    "the program sees of it is Wine's own mapping of EFBIG";

// The name on disk of the file that the tool looks up for the typed
// Shift_JIS bytes `typed` ('/' separates directories). The Linux program
// opens the bytes themselves; the Windows one turns them into UTF-16, which
// Wine stores as UTF-8.
std::string on_disk(const std::string& typed);

// Failures whose cause is the system's own text.
enum class OsFailure {
  kFileNotFound,  // a result name that is a dangling symlink
  kPathNotFound,  // a result name in a directory that does not exist
  kReadFault,     // a data set file whose first read fails (/proc/self/mem)
  kDiskFull,      // a result file on a full disk, console output on /dev/full
  kBrokenPipe,    // console output on a pipe whose reader has closed it
};
std::string os_text(OsFailure failure);

// The cause of a failure: a text as written, or the system's own text.
class Cause {
 public:
  Cause(const char* text) : text_(text) {}
  Cause(std::string text) : text_(std::move(text)) {}
  Cause(OsFailure failure) : os_failure_(failure) {}
  std::string text() const { return os_failure_ ? os_text(*os_failure_) : text_; }

 private:
  std::string text_;
  std::optional<OsFailure> os_failure_;
};

}  // namespace zarvek::tests

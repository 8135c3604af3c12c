#include "support/tool_system.h"

#include <cstdlib>

#include "support/sjis.h"

namespace zarvek::tests {
namespace {

System& current_system() {
  static System system = System::kLinux;
  return system;
}

struct OsTexts {
  OsFailure failure;
  const char* linux_text;  // glibc's strerror
  // Wine's message table (English), which FormatMessage gives there. A real
  // Windows words some of them otherwise ("There is not enough space on the
  // disk.").
  const char* windows_text;
};

constexpr OsTexts kOsTexts[] = {
    {OsFailure::kFileNotFound, "No such file or directory", "File not found."},
    {OsFailure::kPathNotFound, "No such file or directory", "Path not found."},
    {OsFailure::kReadFault, "Input/output error", "Not ready."},
    {OsFailure::kDiskFull, "No space left on device", "Disk full."},
    {OsFailure::kBrokenPipe, "Broken pipe", "Pipe not connected."},
};

}  // namespace

void set_tool_system(System system) { current_system() = system; }
System tool_system() { return current_system(); }

std::optional<System> system_named(const std::string& name) {
  if (name.empty() || name == "linux") return System::kLinux;
  if (name == "windows") return System::kWindows;
  return std::nullopt;
}

std::string on_disk(const std::string& typed) {
  return tool_system() == System::kWindows ? utf8(typed) : typed;
}

std::string os_text(OsFailure failure) {
  for (const auto& texts : kOsTexts) {
    if (texts.failure == failure) {
      return tool_system() == System::kWindows ? texts.windows_text : texts.linux_text;
    }
  }
  std::abort();
}

}  // namespace zarvek::tests

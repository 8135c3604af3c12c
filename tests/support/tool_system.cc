#include "support/tool_system.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace zarvek::testing {
namespace {

System& current_system() {
  static System system = System::kLinux;
  return system;
}

// The strict UTF-8 form of CP932 bytes; a name without one is a mistake in
// the test, so the suite stops.
std::string utf8_of_cp932(const std::string& cp932) {
  static iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "e2e harness: iconv_open(UTF-8, CP932) failed\n");
    std::abort();
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  char* src = const_cast<char*>(cp932.data());
  size_t src_left = cp932.size();
  while (src_left > 0) {
    char buffer[256];
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t done = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, dst - buffer);
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      std::fprintf(stderr, "e2e harness: the file name has no UTF-8 form\n");
      std::abort();
    }
  }
  return out;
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
  return tool_system() == System::kWindows ? utf8_of_cp932(typed) : typed;
}

std::string os_text(OsFailure failure) {
  for (const auto& texts : kOsTexts) {
    if (texts.failure == failure) {
      return tool_system() == System::kWindows ? texts.windows_text : texts.linux_text;
    }
  }
  std::abort();
}

}  // namespace zarvek::testing

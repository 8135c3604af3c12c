/*
 * Helpers that end the suite when a harness step fails and make scratch directories for it.
 */
#include "support/harness.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zarvek::tests {

void harness_failure(const std::string& what) {
  std::fprintf(stderr, "e2e harness: %s: %s\n", what.c_str(), std::strerror(errno));
  std::abort();
}

std::string make_temporary_directory(const std::string& label) {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  const std::string pattern =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/zarvek-" + label + "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp rewrites the trailing XXXXXX in place, so it needs this writable, null-terminated
  // copy.
  if (!mkdtemp(buffer.data())) harness_failure("mkdtemp " + pattern);
  return buffer.data();
}

}  // namespace zarvek::tests

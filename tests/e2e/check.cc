/*
 * Gives gtest assertion helpers for end-to-end runs. same_bytes compares outputs byte for byte and
 * reports the first difference as text and hex. Two checks test how a run ended: exit 0 with empty
 * standard error, or exit 2 with a two-line report. snapshot maps each regular file of a work
 * directory to its contents.
 */
#include "check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "support/sjis.h"

namespace zarvek::tests {

namespace {

// How much of a mismatching actual text a failure shows.
constexpr size_t kShownBytes = 4000;

// Formats up to count bytes from from as two uppercase hex digits and a space each; the four-byte
// buffer holds those three characters and the terminator, and a from past the end gives an empty
// string.
std::string hex(const std::string& bytes, size_t from, size_t count) {
  std::string out;
  for (size_t i = from; i < bytes.size() && i < from + count; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(bytes[i]));
    out += hex;
  }
  return out;
}

// The line of `bytes` that holds offset `at` (the last line when `at` is
// beyond the end).
std::string line_at(const std::string& bytes, size_t at) {
  at = std::min(at, bytes.size());
  // The search starts at at - 1, so a newline at at itself ends this line; with at 0 the search is
  // skipped and the line starts at 0.
  size_t newline = at == 0 ? std::string::npos : bytes.rfind('\n', at - 1);
  size_t begin = newline == std::string::npos ? 0 : newline + 1;
  size_t end = bytes.find('\n', at);
  end = end == std::string::npos ? bytes.size() : end + 1;
  return bytes.substr(begin, end - begin);
}

}  // namespace

testing::AssertionResult same_bytes(const char* actual_expr, const char* expected_expr,
                                    const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  size_t line = 1 + std::count(expected.begin(), expected.begin() + at, '\n');
  // Shows from eight bytes before the difference, clamped at 0, through 24 bytes.
  size_t from = at < 8 ? 0 : at - 8;
  return testing::AssertionFailure()
         << actual_expr << " differs from " << expected_expr << " at byte " << at << " (line "
         << line << "); sizes " << actual.size() << " and " << expected.size() << "\n"
         << "  expected line: " << readable(line_at(expected, at)) << "\n"
         << "  actual line:   " << readable(line_at(actual, at)) << "\n"
         << "  expected bytes from " << from << ": " << hex(expected, from, 24) << "\n"
         << "  actual bytes from " << from << ":   " << hex(actual, from, 24) << "\n"
         << "  actual, from its start:\n"
         << readable(actual.substr(0, kShownBytes)) << (actual.size() > kShownBytes ? "..." : "");
}

testing::AssertionResult ended_normally(const RunResult& run) {
  if (run.exited && run.status == 0 && run.err.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "expected exit status 0 and no diagnostics, got " << run.how << " and standard error:\n"
         << readable(run.err);
}

testing::AssertionResult file_layer_failure(const RunResult& run, const std::string& cause) {
  auto failure = [&](const char* what) {
    return testing::AssertionFailure()
           << what << "; expected exit status 2 and the cause \"" << readable(cause) << "\", got "
           << run.how << " and standard error:\n"
           << readable(run.err);
  };
  if (!run.exited || run.status != 2) return failure("wrong exit status");
  // Standard error must hold exactly two lines: a first newline, a final newline, and no other
  // newline between them.
  size_t first_end = run.err.find('\n');
  if (first_end == std::string::npos || run.err.back() != '\n' ||
      run.err.find('\n', first_end + 1) != run.err.size() - 1) {
    return failure("standard error is not two LF-ended lines");
  }
  std::string locus = run.err.substr(0, first_end);
  // size - first_end - 2 counts the bytes between the two newlines, dropping the final LF.
  std::string cause_line = run.err.substr(first_end + 1, run.err.size() - first_end - 2);
  // rfind at position 0 tests for the prefix; a size above 8 requires text after the eight-byte
  // prefix.
  if (locus.rfind("zarvek: ", 0) != 0 || locus.size() <= 8 ||
      locus.find('\r') != std::string::npos) {
    return failure("the locus line does not start with \"zarvek: \"");
  }
  if (cause_line != "zarvek: " + cause) return failure("wrong cause line");
  return testing::AssertionSuccess();
}

std::map<std::string, std::string> snapshot(const Workdir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& name : dir.listing()) {
    struct stat st;
    // lstat leaves symbolic links, directories and other non-regular entries out of the map.
    if (lstat(dir.path_of(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::ifstream in(dir.path_of(name), std::ios::binary);
    // A file that cannot be opened is recorded as <unreadable> rather than dropped.
    files[name] =
        in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())
           : "<unreadable>";
  }
  return files;
}

}  // namespace zarvek::tests

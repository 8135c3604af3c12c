// Console output that cannot be written: a full device, a pipe whose reader
// has gone, a log that reaches the file-size limit part way through the run.
// The run ends with the file-layer failure, writes nothing more to the
// console and nothing to the result file.
#include <gtest/gtest.h>

#include <string>

#include "check.h"
#include "data_sets.h"
#include "support/reference/console.h"
#include "support/sjis.h"
#include "support/tool_system.h"
#include "support/workdir.h"

namespace zarvek::tests {

using namespace reference;

namespace {

testing::AssertionResult locus_is_console_output(const RunResult& run) {
  if (run.err.rfind("zarvek: writing a message: console output\n", 0) == 0) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "standard error: " << readable(run.err);
}

struct UnwritableConsole {
  const char* name;
  RunOptions::Output output;
  OsFailure cause;
};

void PrintTo(const UnwritableConsole& c, std::ostream* os) { *os << c.name; }

const UnwritableConsole kUnwritable[] = {
    {"FullDevice", RunOptions::Output::kFullDevice, OsFailure::kDiskFull},
    {"ClosedPipe", RunOptions::Output::kClosedPipe, OsFailure::kBrokenPipe},
};

class UnwritableConsoleOutput : public testing::TestWithParam<UnwritableConsole> {};

// The first line of the banner fails: the run ends there, before any file
// is opened.
TEST_P(UnwritableConsoleOutput, EndsTheRunAtTheFirstLine) {
  Workdir dir;
  write_typical(dir);
  auto files_before = snapshot(dir);
  auto listing = dir.listing();
  RunOptions options;
  options.console_output = GetParam().output;

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n", options);

  EXPECT_TRUE(file_layer_failure(run, os_text(GetParam().cause)));
  EXPECT_TRUE(locus_is_console_output(run));
  EXPECT_EQ(snapshot(dir), files_before);
  EXPECT_EQ(dir.listing(), listing);
}

// Nothing is left to report on: the exit status says it.
TEST_P(UnwritableConsoleOutput, EndsWithStatus2WhenStandardErrorFailsToo) {
  Workdir dir;
  write_typical(dir);
  RunOptions options;
  options.console_output = GetParam().output;
  options.diagnostics_on_full_device = true;

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n", options);

  EXPECT_TRUE(run.exited && run.status == 2) << run.how;
}

INSTANTIATE_TEST_SUITE_P(ConsoleOutput, UnwritableConsoleOutput, testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

// Console output that fails part way, once it has reached the file-size
// limit: at the result name's line, before the result is written, and at
// the unmatched count, when the whole result is made but not yet written.
// An older result file stays as it was, and a new one stays empty.
struct LateFailure {
  const char* name;
  std::string (*console_before)();  // up to the line that fails
  const char* older;                // the result file before the run; none when empty
};

void PrintTo(const LateFailure& c, std::ostream* os) { *os << c.name; }

class LateConsoleFailure : public testing::TestWithParam<LateFailure> {};

TEST_P(LateConsoleFailure, LeavesTheResultFileAsItWas) {
  if (tool_system() == System::kWindows) {
    GTEST_SKIP() << "Wine's own mapping of EFBIG decides what a partly failed write reports";
  }
  const LateFailure& c = GetParam();
  Workdir dir;
  write_typical(dir);
  const std::string older = c.older;
  if (!older.empty()) dir.write_file("dataB.ZARVEK.csv", older);
  const std::string console_before = c.console_before();
  const std::string typical_output = typical_console("dataB.ZARVEK.csv");
  ASSERT_EQ(typical_output.rfind(console_before, 0), 0u);
  RunOptions options;
  // Five bytes into the failing line.
  options.file_size_limit = console_before.size() + 5;

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n", options);

  EXPECT_TRUE(file_layer_failure(run, "File too large"));  // glibc's text for EFBIG
  EXPECT_TRUE(locus_is_console_output(run));
  EXPECT_BYTES(run.out, typical_output.substr(0, options.file_size_limit));
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), older);
}

const LateFailure kLateFailures[] = {
    {"AtTheResultNameNewFile", typical_console_to_prompt_b, ""},
    {"AtTheResultNameOlderFile", typical_console_to_prompt_b, "an older result\r\n"},
    {"AtTheUnmatchedCountNewFile", typical_console_to_count_b, ""},
    {"AtTheUnmatchedCountOlderFile", typical_console_to_count_b, "an older result\r\n"},
};

INSTANTIATE_TEST_SUITE_P(ConsoleOutput, LateConsoleFailure, testing::ValuesIn(kLateFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvek::tests

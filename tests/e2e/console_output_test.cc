// Console output that cannot be written: a full device, a pipe whose reader
// has gone, a log that reaches the file-size limit part way through the run.
// The run ends with the file-layer failure and writes nothing more to the
// console; a result file that is being written is written whole first.
#include <gtest/gtest.h>

#include <string>

#include "check.h"
#include "data_sets.h"
#include "support/reference/console.h"
#include "support/reference/result_file.h"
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
    // Fault: console output on /dev/full, every message lost and exit status 0 (mended in ec1a115).
    {"FullDevice", RunOptions::Output::kFullDevice, OsFailure::kDiskFull},
    // Fault: a closed console pipe, killed by SIGPIPE without a word (mended in ec1a115).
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
// the unmatched count, once the result is being written. Before, an older
// result file stays as it was and a new one stays empty; once the result is
// being written, it is written whole all the same, and a result that meets
// the limit too fails after the console, with its own two lines after the
// console's.
struct LateFailure {
  const char* name;
  std::string (*console_before)();  // up to the line that fails
  std::size_t into_line;            // bytes of the failing line that go out
  std::string older;                // the result file before the run; none when empty
  enum Result { kAsItWas, kWhole, kCutAtTheLimit } result;
};

void PrintTo(const LateFailure& c, std::ostream* os) { *os << c.name; }

class LateConsoleFailure : public testing::TestWithParam<LateFailure> {};

TEST_P(LateConsoleFailure, LeavesTheResultFileAsItWasOrWhole) {
  if (tool_system() == System::kWindows) {
    GTEST_SKIP() << kFileSizeLimitUnderWine;
  }
  const LateFailure& c = GetParam();
  Workdir dir;
  write_typical(dir);
  const std::string older = c.older;
  if (!older.empty()) dir.write_file("dataB.ZARVEK.csv", older);
  const std::string console_before = c.console_before();
  const std::string typical_output = typical_console("dataB.ZARVEK.csv");
  ASSERT_EQ(typical_output.rfind(console_before, 0), 0u);
  const std::string whole =
      result_file_bytes(typical_result("dataA.csv", "dataB.csv", "dataB.ZARVEK.csv"));
  RunOptions options;
  options.file_size_limit = console_before.size() + c.into_line;
  if (c.result != LateFailure::kAsItWas) {
    ASSERT_EQ(whole.size() > options.file_size_limit, c.result == LateFailure::kCutAtTheLimit);
  }

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n", options);

  EXPECT_TRUE(locus_is_console_output(run));
  EXPECT_BYTES(run.out, typical_output.substr(0, options.file_size_limit));
  switch (c.result) {
    case LateFailure::kAsItWas:
      EXPECT_TRUE(file_layer_failure(run, "File too large"));  // glibc's text for EFBIG
      EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), older);
      break;
    case LateFailure::kWhole:
      EXPECT_TRUE(file_layer_failure(run, "File too large"));
      EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), whole);
      break;
    case LateFailure::kCutAtTheLimit:
      EXPECT_EQ(run.how, "exit status 2");
      EXPECT_BYTES(run.err,
                   "zarvek: writing a message: console output\nzarvek: File too large\n"
                   "zarvek: writing the result file: result channel, file 'dataB.ZARVEK.csv'\n"
                   "zarvek: File too large\n");
      EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), whole.substr(0, options.file_size_limit));
      break;
  }
}

const LateFailure kLateFailures[] = {
    // Fault: console log at its size limit, later messages lost, exit status 0 (mended in ec1a115).
    {"AtTheResultNameNewFile", typical_console_to_prompt_b, 5, "", LateFailure::kAsItWas},
    // Fault: console log at its size limit, later messages lost, exit status 0 (mended in ec1a115).
    {"AtTheResultNameOlderFile", typical_console_to_prompt_b, 5, "an older result\r\n",
     LateFailure::kAsItWas},
    // Fault: console log full at the unmatched count, the result never written (mended in 218d553).
    {"AtTheUnmatchedCountNewFile", typical_console_to_count_b, 40, "", LateFailure::kWhole},
    // Fault: console log full at the unmatched count, the result never written (mended in 218d553).
    {"AtTheUnmatchedCountOlderFile", typical_console_to_count_b, 40, "an older result\r\n",
     LateFailure::kWhole},
    {"AtTheUnmatchedCountAndInTheResult", typical_console_to_count_b, 5,
     "an older result that is longer than the limit\r\n" + std::string(700, 'x'),
     LateFailure::kCutAtTheLimit},
};

INSTANTIATE_TEST_SUITE_P(ConsoleOutput, LateConsoleFailure, testing::ValuesIn(kLateFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvek::tests

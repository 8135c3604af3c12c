// Runs that end in a file-layer failure: the console up to the failing step,
// exit status 2, the diagnostic on standard error, and no file changed beyond
// what the run had written by then.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "support/privilege.h"
#include "support/reference/console.h"
#include "support/reference/numbers.h"
#include "support/reference/result_file.h"
#include "support/sjis.h"
#include "support/tool_system.h"
#include "support/workdir.h"

namespace zarvek::testing {

using namespace reference;

namespace {

using namespace std::string_literals;

struct FailureCase {
  std::string name;
  std::function<void(Workdir&)> setup;
  std::string input;
  std::function<std::string()> console;  // the whole console output
  Cause cause;
  // Files the run leaves besides the fixtures, and a check of them.
  std::vector<std::string> made = {};
  std::function<void(const Workdir&)> check_made = {};
  // Runs the tool as an unprivileged user when the suite runs as root; the
  // check must show that the permission really denies first.
  bool unprivileged = false;
  std::function<void(const Workdir&)> check_denied = {};
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

void typical(Workdir& dir) {
  dir.write_file("dataA.csv", sjis(typical_a()));
  dir.write_file("dataB.csv", sjis(typical_b()));
}

std::string up_to_prompt_a() { return banner_and_help() + prompt_a(); }
std::string up_to_prompt_b() { return console_up_to_prompt_b(6); }
std::string up_to_count_b() {
  return console_up_to_prompt_b(6) + result_name_message("dataB.ZARVEK.csv") +
         count_message('B', 4);
}

const std::string kName81 = std::string(77, 'a') + ".csv";

const FailureCase kFailureCases[] = {
    // Opening data set A.
    {"MissingA", [](Workdir& d) { d.write_file("dataB.csv", sjis(typical_b())); },
     "dataA.csv  \ndataB.csv\n\n", up_to_prompt_a, "File 'dataA.csv' does not exist"},
    {"EmptyNameForA", typical, "\ndataB.csv\n\n", up_to_prompt_a, "File '' does not exist"},
    {"BlankNameForA", typical, "   \ndataB.csv\n\n", up_to_prompt_a, "File '' does not exist"},
    {"NulInNameForA", typical, "dataA.csv\0x\ndataB.csv\n\n"s, up_to_prompt_a,
     "File 'dataA.csv\0x' does not exist"s},
    {"DirectoryAsA", [](Workdir& d) { d.make_directory("dir.csv"); }, "dir.csv\ndataB.csv\n\n",
     up_to_prompt_a, "Permission denied trying to open file 'dir.csv'"},
    {"PathThroughAFileAsA", typical, "dataA.csv/x\ndataB.csv\n\n", up_to_prompt_a,
     "File 'dataA.csv/x' does not exist"},
    {"UnreadableA",
     [](Workdir& d) {
       typical(d);
       d.change_mode("dataA.csv", 0);
     },
     "dataA.csv\ndataB.csv\n\n",
     up_to_prompt_a,
     "Permission denied trying to open file 'dataA.csv'",
     {},
     {},
     true,
     [](const Workdir& d) {
       ASSERT_EQ(open_errno_as_tool_user(d.path_of("dataA.csv"), O_RDONLY), EACCES);
     }},
    // Reading data set A: /proc/self/mem fails its first read.
    {"ReadFailureOfA",
     [](Workdir& d) {
       typical(d);
       d.make_symlink("/proc/self/mem", "mem.csv");
     },
     "mem.csv\ndataB.csv\n\n", up_to_prompt_a, OsFailure::kReadFault},

    // Opening data set B, which comes before the check for a dot.
    {"MissingB", [](Workdir& d) { d.write_file("dataA.csv", sjis(typical_a())); },
     "dataA.csv\ndataB.csv\n\n", up_to_prompt_b, "File 'dataB.csv' does not exist"},
    {"MissingBWithoutDot", typical, "dataA.csv\nnodot\n\n", up_to_prompt_b,
     "File 'nodot' does not exist"},
    {"DirectoryAsB",
     [](Workdir& d) {
       typical(d);
       d.make_directory("dir.csv");
     },
     "dataA.csv\ndir.csv\n\n", up_to_prompt_b, "Permission denied trying to open file 'dir.csv'"},

    // Opening the result file.
    {"ResultNameIsB",
     [](Workdir& d) {
       typical(d);
       d.write_file("x.ZARVEK.csv", sjis(typical_b()));
     },
     "dataA.csv\nx.ZARVEK.csv\n\n", up_to_prompt_b, "File already opened in another unit"},
    {"ResultNameIsAHardLinkToB",
     [](Workdir& d) {
       typical(d);
       d.write_file("y.csv", sjis(typical_b()));
       d.make_hard_link("y.csv", "y.ZARVEK.csv");
     },
     "dataA.csv\ny.csv\n\n", up_to_prompt_b, "File already opened in another unit"},
    {"ResultNameIsA",
     [](Workdir& d) {
       d.write_file("x.ZARVEK.csv", sjis(typical_a()));
       d.write_file("x.csv", sjis(typical_b()));
     },
     "x.ZARVEK.csv\nx.csv\n\n", up_to_prompt_b,
     "Result file 'x.ZARVEK.csv' would overwrite data set A's file"},
    {"ResultNameIsASpelledOtherwise",
     [](Workdir& d) {
       d.write_file("x.ZARVEK.csv", sjis(typical_a()));
       d.write_file("x.csv", sjis(typical_b()));
     },
     "./x.ZARVEK.csv\nx.csv\n\n", up_to_prompt_b,
     "Result file 'x.ZARVEK.csv' would overwrite data set A's file"},
    {"ResultNameIsADirectory",
     [](Workdir& d) {
       typical(d);
       d.make_directory("dataB.ZARVEK.csv");
     },
     "dataA.csv\ndataB.csv\n\n", up_to_prompt_b,
     "Permission denied trying to open file 'dataB.ZARVEK.csv'"},
    {"ResultNameInAMissingDirectory",
     [](Workdir& d) {
       typical(d);
       d.make_symlink("missing/dataB.ZARVEK.csv", "dataB.ZARVEK.csv");
     },
     "dataA.csv\ndataB.csv\n\n", up_to_prompt_b, OsFailure::kFileNotFound},

    // Writing the result file.
    {"ReadOnlyResultFile",
     [](Workdir& d) {
       typical(d);
       d.write_file("dataB.ZARVEK.csv", "an older result\r\n");
       d.change_mode("dataB.ZARVEK.csv", 0444);
     },
     "dataA.csv\ndataB.csv\n\n",
     up_to_count_b,
     "Cannot write to file opened for READ",
     {},
     {},
     true,
     [](const Workdir& d) {
       ASSERT_EQ(open_errno_as_tool_user(d.path_of("dataB.ZARVEK.csv"), O_WRONLY), EACCES);
       ASSERT_EQ(open_errno_as_tool_user(d.path_of("dataB.ZARVEK.csv"), O_RDONLY), 0);
     }},
    // Every B record joins, so nothing else reaches the console before the
    // result file is written out.
    {"ResultFileOnAFullDevice",
     [](Workdir& d) {
       d.write_file("dataA.csv", sjis(typical_a()));
       d.write_file("dataB.csv", "26539A,15,B\n27101C,12,A\n");
       d.make_symlink("/dev/full", "dataB.ZARVEK.csv");
     },
     "dataA.csv\ndataB.csv\n\n",
     [] {
       return console_up_to_prompt_b(6) + result_name_message("dataB.ZARVEK.csv") +
              count_message('B', 2);
     },
     OsFailure::kDiskFull},

    // Console input ends at each of the four reads.
    {"EndOfInputAtPromptA", typical, "", up_to_prompt_a, "End of file"},
    {"EndOfInputAtPromptB", typical, "dataA.csv\n", up_to_prompt_b, "End of file"},
    {"EndOfInputAtWaitAfterNoDot",
     [](Workdir& d) {
       typical(d);
       d.write_file("nodot", sjis(typical_b()));
     },
     "dataA.csv\nnodot\n", [] { return up_to_prompt_b() + no_dot_message(); }, "End of file"},
    {"EndOfInputAtWaitAfterLongName", typical, kName81 + "\n",
     [] { return up_to_prompt_a() + long_name_message(); }, "End of file"},
    {"EndOfInputAtClosingWait",
     typical,
     "dataA.csv\ndataB.csv\n",
     [] { return typical_console("dataB.ZARVEK.csv"); },
     "End of file",
     {"dataB.ZARVEK.csv"},
     [](const Workdir& d) {
       EXPECT_BYTES(
           d.read_file("dataB.ZARVEK.csv"),
           result_file_bytes(typical_result("dataA.csv", "dataB.csv", "dataB.ZARVEK.csv")));
     }},
};

class Failures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failures, EndTheRunWithTheirCauseAndChangeNoFile) {
  const FailureCase& c = GetParam();
  Workdir dir;
  c.setup(dir);
  RunOptions options;
  if (c.unprivileged) {
    dir.open_to_everyone();
    options.unprivileged = true;
    ASSERT_NO_FATAL_FAILURE(c.check_denied(dir));
  }
  auto files_before = snapshot(dir);
  auto listing = dir.listing();

  RunResult run = dir.run(c.input, options);

  EXPECT_TRUE(file_layer_failure(run, c.cause.text()));
  EXPECT_BYTES(run.out, c.console());
  auto files_after = snapshot(dir);
  for (const auto& made : c.made) files_after.erase(made);
  EXPECT_EQ(files_after, files_before);
  listing.insert(listing.end(), c.made.begin(), c.made.end());
  std::sort(listing.begin(), listing.end());
  EXPECT_EQ(dir.listing(), listing);
  if (c.check_made) c.check_made(dir);
}

INSTANTIATE_TEST_SUITE_P(Failures, Failures, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return info.param.name; });

// A write that fails part way through an ordinary file, as on a disk that
// fills up: the bytes that went out stay, and the older file's tail behind
// them is cut off.
TEST(Failures, FailedWriteCutsTheFileBehindTheBytesWritten) {
  if (tool_system() == System::kWindows) {
    GTEST_SKIP() << "Wine's own mapping of EFBIG decides what a partly failed write reports";
  }
  constexpr rlim_t kLimit = 8192;
  // 1000 records of B that join nothing make a result file of about 11 KB.
  std::string b;
  std::vector<std::string> unmatched;
  for (int i = 1; i <= 1000; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "U%04d", i);
    b += std::string(key) + ",x\n";
    unmatched.push_back(std::string(key) + ",,x,");
  }
  ResultFile file;
  file.typed_a = "dataA.csv";
  file.typed_b = "dataB.csv";
  file.result_name = "dataB.ZARVEK.csv";
  file.count_a = 1;
  file.count_b = 1000;
  file.labels = "A1,A2,B2, ";
  file.joined = {"K,a,,"};
  file.unmatched_labels = "B1,,B2, ";
  file.unmatched = unmatched;
  const std::string result = result_file_bytes(file);
  const std::string older(20000, 'x');
  const std::string console = console_up_to_prompt_b(1) + result_name_message("dataB.ZARVEK.csv") +
                              count_message('B', 1000) + unmatched_message(1000);
  // The limit falls within the new result and the older file, and beyond
  // the console output.
  ASSERT_GT(result.size(), kLimit);
  ASSERT_GT(older.size(), kLimit);
  ASSERT_LT(console.size(), kLimit);
  Workdir dir;
  dir.write_file("dataA.csv", "K,a\n");
  dir.write_file("dataB.csv", b);
  dir.write_file("dataB.ZARVEK.csv", older);
  RunOptions options;
  options.file_size_limit = kLimit;

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n", options);

  EXPECT_TRUE(file_layer_failure(run, "File too large"));  // glibc's text for EFBIG
  EXPECT_BYTES(run.out, console);
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), result.substr(0, kLimit));
}

}  // namespace
}  // namespace zarvek::testing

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
#include "expected.h"
#include "privilege.h"
#include "support/sjis.h"
#include "system.h"
#include "workdir.h"

namespace zarvek_e2e {

using zarvek::testing::sjis;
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

void Typical(Workdir& dir) {
  dir.Write("dataA.csv", sjis(TypicalA()));
  dir.Write("dataB.csv", sjis(TypicalB()));
}

std::string UpToPromptA() { return BannerAndHelp() + PromptA(); }
std::string UpToPromptB() { return ConsoleUpToPromptB(6); }
std::string UpToCountB() {
  return ConsoleUpToPromptB(6) + ResultNameMessage("dataB.ZARVEK.csv") + CountMessage('B', 4);
}

const std::string kName81 = std::string(77, 'a') + ".csv";

const FailureCase kFailureCases[] = {
    // Opening data set A.
    {"MissingA", [](Workdir& d) { d.Write("dataB.csv", sjis(TypicalB())); },
     "dataA.csv  \ndataB.csv\n\n", UpToPromptA, "File 'dataA.csv' does not exist"},
    {"EmptyNameForA", Typical, "\ndataB.csv\n\n", UpToPromptA, "File '' does not exist"},
    {"BlankNameForA", Typical, "   \ndataB.csv\n\n", UpToPromptA, "File '' does not exist"},
    {"NulInNameForA", Typical, "dataA.csv\0x\ndataB.csv\n\n"s, UpToPromptA,
     "File 'dataA.csv\0x' does not exist"s},
    {"DirectoryAsA", [](Workdir& d) { d.Mkdir("dir.csv"); }, "dir.csv\ndataB.csv\n\n", UpToPromptA,
     "Permission denied trying to open file 'dir.csv'"},
    {"PathThroughAFileAsA", Typical, "dataA.csv/x\ndataB.csv\n\n", UpToPromptA,
     "File 'dataA.csv/x' does not exist"},
    {"UnreadableA",
     [](Workdir& d) {
       Typical(d);
       d.Chmod("dataA.csv", 0);
     },
     "dataA.csv\ndataB.csv\n\n",
     UpToPromptA,
     "Permission denied trying to open file 'dataA.csv'",
     {},
     {},
     true,
     [](const Workdir& d) {
       ASSERT_EQ(OpenErrnoAsToolUser(d.PathOf("dataA.csv"), O_RDONLY), EACCES);
     }},
    // Reading data set A: /proc/self/mem fails its first read.
    {"ReadFailureOfA",
     [](Workdir& d) {
       Typical(d);
       d.Symlink("/proc/self/mem", "mem.csv");
     },
     "mem.csv\ndataB.csv\n\n", UpToPromptA, OsFailure::kReadFault},

    // Opening data set B, which comes before the check for a dot.
    {"MissingB", [](Workdir& d) { d.Write("dataA.csv", sjis(TypicalA())); },
     "dataA.csv\ndataB.csv\n\n", UpToPromptB, "File 'dataB.csv' does not exist"},
    {"MissingBWithoutDot", Typical, "dataA.csv\nnodot\n\n", UpToPromptB,
     "File 'nodot' does not exist"},
    {"DirectoryAsB",
     [](Workdir& d) {
       Typical(d);
       d.Mkdir("dir.csv");
     },
     "dataA.csv\ndir.csv\n\n", UpToPromptB, "Permission denied trying to open file 'dir.csv'"},

    // Opening the result file.
    {"ResultNameIsB",
     [](Workdir& d) {
       Typical(d);
       d.Write("x.ZARVEK.csv", sjis(TypicalB()));
     },
     "dataA.csv\nx.ZARVEK.csv\n\n", UpToPromptB, "File already opened in another unit"},
    {"ResultNameIsAHardLinkToB",
     [](Workdir& d) {
       Typical(d);
       d.Write("y.csv", sjis(TypicalB()));
       d.HardLink("y.csv", "y.ZARVEK.csv");
     },
     "dataA.csv\ny.csv\n\n", UpToPromptB, "File already opened in another unit"},
    {"ResultNameIsA",
     [](Workdir& d) {
       d.Write("x.ZARVEK.csv", sjis(TypicalA()));
       d.Write("x.csv", sjis(TypicalB()));
     },
     "x.ZARVEK.csv\nx.csv\n\n", UpToPromptB,
     "Result file 'x.ZARVEK.csv' would overwrite data set A's file"},
    {"ResultNameIsASpelledOtherwise",
     [](Workdir& d) {
       d.Write("x.ZARVEK.csv", sjis(TypicalA()));
       d.Write("x.csv", sjis(TypicalB()));
     },
     "./x.ZARVEK.csv\nx.csv\n\n", UpToPromptB,
     "Result file 'x.ZARVEK.csv' would overwrite data set A's file"},
    {"ResultNameIsADirectory",
     [](Workdir& d) {
       Typical(d);
       d.Mkdir("dataB.ZARVEK.csv");
     },
     "dataA.csv\ndataB.csv\n\n", UpToPromptB,
     "Permission denied trying to open file 'dataB.ZARVEK.csv'"},
    {"ResultNameInAMissingDirectory",
     [](Workdir& d) {
       Typical(d);
       d.Symlink("missing/dataB.ZARVEK.csv", "dataB.ZARVEK.csv");
     },
     "dataA.csv\ndataB.csv\n\n", UpToPromptB, OsFailure::kFileNotFound},

    // Writing the result file.
    {"ReadOnlyResultFile",
     [](Workdir& d) {
       Typical(d);
       d.Write("dataB.ZARVEK.csv", "an older result\r\n");
       d.Chmod("dataB.ZARVEK.csv", 0444);
     },
     "dataA.csv\ndataB.csv\n\n",
     UpToCountB,
     "Cannot write to file opened for READ",
     {},
     {},
     true,
     [](const Workdir& d) {
       ASSERT_EQ(OpenErrnoAsToolUser(d.PathOf("dataB.ZARVEK.csv"), O_WRONLY), EACCES);
       ASSERT_EQ(OpenErrnoAsToolUser(d.PathOf("dataB.ZARVEK.csv"), O_RDONLY), 0);
     }},
    // Every B record joins, so nothing else reaches the console before the
    // result file is written out.
    {"ResultFileOnAFullDevice",
     [](Workdir& d) {
       d.Write("dataA.csv", sjis(TypicalA()));
       d.Write("dataB.csv", "26539A,15,B\n27101C,12,A\n");
       d.Symlink("/dev/full", "dataB.ZARVEK.csv");
     },
     "dataA.csv\ndataB.csv\n\n",
     [] {
       return ConsoleUpToPromptB(6) + ResultNameMessage("dataB.ZARVEK.csv") + CountMessage('B', 2);
     },
     OsFailure::kDiskFull},

    // Console input ends at each of the four reads.
    {"EndOfInputAtPromptA", Typical, "", UpToPromptA, "End of file"},
    {"EndOfInputAtPromptB", Typical, "dataA.csv\n", UpToPromptB, "End of file"},
    {"EndOfInputAtWaitAfterNoDot",
     [](Workdir& d) {
       Typical(d);
       d.Write("nodot", sjis(TypicalB()));
     },
     "dataA.csv\nnodot\n", [] { return UpToPromptB() + NoDotMessage(); }, "End of file"},
    {"EndOfInputAtWaitAfterLongName", Typical, kName81 + "\n",
     [] { return UpToPromptA() + LongNameMessage(); }, "End of file"},
    {"EndOfInputAtClosingWait",
     Typical,
     "dataA.csv\ndataB.csv\n",
     [] { return TypicalConsole("dataB.ZARVEK.csv"); },
     "End of file",
     {"dataB.ZARVEK.csv"},
     [](const Workdir& d) {
       EXPECT_BYTES(d.Read("dataB.ZARVEK.csv"),
                    ResultFileBytes(TypicalResult("dataA.csv", "dataB.csv", "dataB.ZARVEK.csv")));
     }},
};

class Failures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failures, EndTheRunWithTheirCauseAndChangeNoFile) {
  const FailureCase& c = GetParam();
  Workdir dir;
  c.setup(dir);
  RunOptions options;
  if (c.unprivileged) {
    dir.OpenToEveryone();
    options.unprivileged = true;
    ASSERT_NO_FATAL_FAILURE(c.check_denied(dir));
  }
  auto files_before = Snapshot(dir);
  auto listing = dir.Listing();

  RunResult run = dir.Run(c.input, options);

  EXPECT_TRUE(FileLayerFailure(run, c.cause.Text()));
  EXPECT_BYTES(run.out, c.console());
  auto files_after = Snapshot(dir);
  for (const auto& made : c.made) files_after.erase(made);
  EXPECT_EQ(files_after, files_before);
  listing.insert(listing.end(), c.made.begin(), c.made.end());
  std::sort(listing.begin(), listing.end());
  EXPECT_EQ(dir.Listing(), listing);
  if (c.check_made) c.check_made(dir);
}

INSTANTIATE_TEST_SUITE_P(Failures, Failures, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return info.param.name; });

// A write that fails part way through an ordinary file, as on a disk that
// fills up: the bytes that went out stay, and the older file's tail behind
// them is cut off.
TEST(Failures, FailedWriteCutsTheFileBehindTheBytesWritten) {
  if (ToolSystem() == System::kWindows) {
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
  const std::string result = ResultFileBytes(file);
  const std::string older(20000, 'x');
  const std::string console = ConsoleUpToPromptB(1) + ResultNameMessage("dataB.ZARVEK.csv") +
                              CountMessage('B', 1000) + UnmatchedMessage(1000);
  // The limit falls within the new result and the older file, and beyond
  // the console output.
  ASSERT_GT(result.size(), kLimit);
  ASSERT_GT(older.size(), kLimit);
  ASSERT_LT(console.size(), kLimit);
  Workdir dir;
  dir.Write("dataA.csv", "K,a\n");
  dir.Write("dataB.csv", b);
  dir.Write("dataB.ZARVEK.csv", older);
  RunOptions options;
  options.file_size_limit = kLimit;

  RunResult run = dir.Run("dataA.csv\ndataB.csv\n\n", options);

  EXPECT_TRUE(FileLayerFailure(run, "File too large"));  // glibc's text for EFBIG
  EXPECT_BYTES(run.out, console);
  EXPECT_BYTES(dir.Read("dataB.ZARVEK.csv"), result.substr(0, kLimit));
}

}  // namespace
}  // namespace zarvek_e2e

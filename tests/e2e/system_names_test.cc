// Names that the Linux and the Windows program read differently: Shift_JIS
// names on disk, backslashes as folder separators, letter case, and Ctrl+Z
// in console input. Each case says what each system's program must do.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "expected.h"
#include "support/sjis.h"
#include "system.h"
#include "workdir.h"

namespace zarvek_e2e {

using zarvek::testing::sjis;
namespace {

// What a run must give on one system: the typical run, or a failure once B's
// name is typed.
struct Outcome {
  // The typical run when result_name is set: the names as the header shows
  // them, and where the result file is, relative to the directory with '/'
  // between folders (as typed; OnDisk() gives the name on disk).
  std::string typed_a, typed_b, result_name, result_path;
  Cause cause = "";
};

Outcome TypicalRun(std::string typed_a, std::string typed_b, std::string result_name,
                   std::string result_path = "") {
  if (result_path.empty()) result_path = result_name;
  return {std::move(typed_a), std::move(typed_b), std::move(result_name), std::move(result_path)};
}

Outcome FailsAtB(Cause cause) { return {"", "", "", "", std::move(cause)}; }

struct SystemCase {
  std::string name;
  std::function<void(Workdir&)> setup;
  std::string run_in;  // the directory to run the tool in, "" for the Workdir
  std::string input;
  Outcome on_linux, on_windows;
};

void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.name; }

void Typical(Workdir& dir) {
  dir.Write("dataA.csv", sjis(TypicalA()));
  dir.Write("dataB.csv", sjis(TypicalB()));
}

// 表 is 0x95 0x5C: its trail byte is the byte of '\'.
const std::string kShiftJisA = sjis("データA.csv");
const std::string kShiftJisB = sjis("表.csv");

const SystemCase kSystemCases[] = {
    {"ShiftJisNames",
     [](Workdir& d) {
       d.Write(OnDisk(kShiftJisA), sjis(TypicalA()));
       d.Write(OnDisk(kShiftJisB), sjis(TypicalB()));
     },
     "", kShiftJisA + "\n" + kShiftJisB + "\n\n",
     TypicalRun(kShiftJisA, kShiftJisB, sjis("表.ZARVEK.csv")),
     TypicalRun(kShiftJisA, kShiftJisB, sjis("表.ZARVEK.csv"))},
    // On Windows '\' separates folders, and the first dot of ..\in\b.csv
    // leaves nothing before it; on Linux it is a byte of the file's name.
    {"BackslashesAndADotInAFolderPartOnly",
     [](Workdir& d) {
       d.Mkdir("run");
       d.Mkdir("in");
       d.Write("run/dataA.csv", sjis(TypicalA()));
       d.Write("in/b.csv", sjis(TypicalB()));
     },
     "run", "dataA.csv\n..\\in\\b.csv\n\n", FailsAtB("File '..\\in\\b.csv' does not exist"),
     TypicalRun("dataA.csv", "..\\in\\b.csv", ".ZARVEK.csv", "run/.ZARVEK.csv")},
    {"DotInABackslashedFolderPartOnly",
     [](Workdir& d) {
       d.Mkdir("in.d");
       d.Write("dataA.csv", sjis(TypicalA()));
       d.Write("in.d/dataB", sjis(TypicalB()));
     },
     "", "dataA.csv\nin.d\\dataB\n\n", FailsAtB("File 'in.d\\dataB' does not exist"),
     TypicalRun("dataA.csv", "in.d\\dataB", "in.ZARVEK.csv")},
    // Windows takes "missing\.." away by name, so B opens, and the result
    // file's folder does not exist.
    {"ResultNameInAMissingFolder", Typical, "", "dataA.csv\nmissing\\..\\dataB.csv\n\n",
     FailsAtB("File 'missing\\..\\dataB.csv' does not exist"), FailsAtB(OsFailure::kPathNotFound)},
    // Names differing only by letter case designate one file on Windows.
    {"ResultNameIsBInOtherLetterCase",
     [](Workdir& d) {
       d.Write("dataA.csv", sjis(TypicalA()));
       d.Write("x.zarvek.csv", sjis(TypicalB()));
     },
     "", "dataA.csv\nx.zarvek.csv\n\n", TypicalRun("dataA.csv", "x.zarvek.csv", "x.ZARVEK.csv"),
     FailsAtB("File already opened in another unit")},
    {"ResultNameIsAInOtherLetterCase",
     [](Workdir& d) {
       d.Write("y.zarvek.csv", sjis(TypicalA()));
       d.Write("y.csv", sjis(TypicalB()));
     },
     "", "y.zarvek.csv\ny.csv\n\n", TypicalRun("y.zarvek.csv", "y.csv", "y.ZARVEK.csv"),
     FailsAtB("Result file 'y.ZARVEK.csv' would overwrite data set A's file")},
    // Windows pastes a path with a blank in double quotes; the header and
    // the result name show it without them. On Linux a quote is a byte of
    // the name.
    {"QuotedNameWithABlankInAFolder",
     [](Workdir& d) {
       d.Mkdir("in dir");
       d.Write("dataA.csv", sjis(TypicalA()));
       d.Write("in dir/dataB.csv", sjis(TypicalB()));
     },
     "", "dataA.csv\n\"in dir\\dataB.csv\"  \n\n",
     FailsAtB("File '\"in dir\\dataB.csv\"' does not exist"),
     TypicalRun("dataA.csv", "in dir\\dataB.csv", "in dir\\dataB.ZARVEK.csv",
                "in dir/dataB.ZARVEK.csv")},
    {"QuotedNameWithADotInAFolder",
     [](Workdir& d) {
       d.Mkdir("my.data");
       d.Write("dataA.csv", sjis(TypicalA()));
       d.Write("my.data/dataB.csv", sjis(TypicalB()));
     },
     "", "dataA.csv\n\"my.data\\dataB.csv\"\n\n",
     FailsAtB("File '\"my.data\\dataB.csv\"' does not exist"),
     TypicalRun("dataA.csv", "my.data\\dataB.csv", "my.ZARVEK.csv")},
    // Ctrl+Z (0x1A) ends console input in the Windows program's text mode.
    {"CtrlZInConsoleInput", Typical, "", "dataA.csv\r\n\x1a\r\ndataB.csv\r\n\r\n",
     FailsAtB("File '\x1a' does not exist"), FailsAtB("End of file")},
};

class SystemNames : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemNames, AreReadAsTheSystemReadsThem) {
  const SystemCase& c = GetParam();
  const Outcome& expected = ToolSystem() == System::kWindows ? c.on_windows : c.on_linux;
  Workdir dir;
  c.setup(dir);
  auto files_before = Snapshot(dir);
  auto listing = dir.Listing();
  RunOptions options;
  options.in_directory = c.run_in;

  RunResult run = dir.Run(c.input, options);

  if (expected.result_name.empty()) {
    EXPECT_TRUE(FileLayerFailure(run, expected.cause.Text()));
    EXPECT_BYTES(run.out, ConsoleUpToPromptB(6));
    EXPECT_EQ(Snapshot(dir), files_before);
    EXPECT_EQ(dir.Listing(), listing);
    return;
  }
  const std::string result_path = OnDisk(expected.result_path);
  EXPECT_TRUE(EndedNormally(run));
  EXPECT_BYTES(run.out, TypicalConsole(expected.result_name));
  ASSERT_TRUE(dir.Exists(result_path));
  EXPECT_BYTES(
      dir.Read(result_path),
      ResultFileBytes(TypicalResult(expected.typed_a, expected.typed_b, expected.result_name)));
  listing.push_back(result_path);
  std::sort(listing.begin(), listing.end());
  EXPECT_EQ(dir.Listing(), listing);
}

INSTANTIATE_TEST_SUITE_P(Names, SystemNames, ::testing::ValuesIn(kSystemCases),
                         [](const auto& info) { return info.param.name; });

// The two quotes around a name do not count toward its 80 bytes on Windows;
// on Linux they are two more bytes of it.
TEST(QuotedNames, FitWithTheirQuotesOnlyOnWindows) {
  const std::string b80 = std::string(76, 'b') + ".csv";
  const std::string b81 = std::string(77, 'b') + ".csv";
  for (const std::string& b : {b80, b81}) {
    SCOPED_TRACE(b.size());
    Workdir dir;
    dir.Write("dataA.csv", sjis(TypicalA()));
    dir.Write(b80, sjis(TypicalB()));
    auto listing = dir.Listing();

    RunResult run = dir.Run("dataA.csv\n\"" + b + "\"\n\n");

    EXPECT_TRUE(EndedNormally(run));
    if (ToolSystem() == System::kLinux || b.size() > 80) {
      EXPECT_BYTES(run.out, ConsoleUpToPromptB(6) + LongNameMessage());
      EXPECT_EQ(dir.Listing(), listing);
      continue;
    }
    const std::string result_name = std::string(76, 'b') + ".ZARVEK.csv";
    EXPECT_BYTES(run.out, TypicalConsole(result_name));
    EXPECT_BYTES(dir.Read(result_name),
                 ResultFileBytes(TypicalResult("dataA.csv", b80, result_name)));
  }
}

}  // namespace
}  // namespace zarvek_e2e

// Files as spreadsheets and older systems save them, and starts as cron jobs
// and shells with a file-size limit make them: no byte of them is lost or
// damaged without a word. Lone CR line ends after long lines, fields that
// the field count leaves out of the result, cuts that would split a
// double-byte character, a file-size limit and closed standard streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

const std::string a37(37, 'a'), a38(38, 'a'), b38(38, 'b'), d45(45, 'd'), y40(40, 'y');
// A line of exactly 80 bytes, three fields.
const std::string k80 = "K1," + a38 + "," + b38;

// 21 full-width characters, 42 bytes: cut to a field's 40 bytes after an
// odd number of bytes, the cut falls between the two bytes of a character.
const std::string kWide21 = "全角文字が二十字を超えるのでここで切れます";
const std::string kWide19 = "全角文字が二十字を超えるのでここで切れ";
const std::string kWide20 = "全角文字が二十字を超えるのでここで切れま";

std::string Numbered(const char* format, int i) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, i);
  return buffer;
}

// Data set A whose long line ends in a CR at the last byte of the tool's
// first read of 64 KiB, followed by an LF or not: 2044 lines of 32 bytes and
// one of 27 come before the long line of 100 bytes.
JoinCase CrAtTheEndOfARead(const std::string& name, const std::string& after_cr) {
  constexpr int kFillers = 2044;
  JoinCase c(name, "", "K2,b\n");
  std::vector<std::string> joined;
  for (int i = 1; i <= kFillers; ++i) {
    c.a += Numbered("F%04d,", i) + std::string(25, 'f') + "\n";
    joined.push_back(Numbered("F%04d,", i) + std::string(25, 'f') + ",,");
  }
  c.a += "G0000," + std::string(20, 'g') + "\n";
  joined.push_back("G0000," + std::string(20, 'g') + ",,");
  c.a += "K1," + std::string(97, 'y') + "\r";
  if (c.a.size() != 64 * 1024) std::abort();  // the fixture itself is wrong
  c.a += after_cr + "K2,a2\n";
  joined.push_back("K1," + y40 + ",,");
  joined.push_back("K2,a2,b,");
  return c.Counts(kFillers + 3, 1).CutInA(1, kFillers + 2).Joined("A1,A2,B2, ", joined);
}

struct IntegrityCase {
  std::string name;
  std::function<void()> check;
  bool on_windows = true;  // the Windows program under Wine does the same
};

void PrintTo(const IntegrityCase& c, std::ostream* os) { *os << c.name; }

IntegrityCase Join(const JoinCase& c) {
  return {c.name, [c] { CheckJoinRun(c); }};
}

// A result that outgrows a file-size limit set as a shell sets it: the
// write fails, the run ends with the file-layer failure, and the new file
// holds the bytes that went out.
void CheckSizeLimit() {
  constexpr rlim_t kLimit = 4096;
  std::string b;
  ResultFile file;
  file.typed_a = "dataA.csv";
  file.typed_b = "dataB.csv";
  file.result_name = "dataB.ZARVEK.csv";
  file.count_a = 1;
  file.count_b = 500;
  file.labels = "A1,A2,B2, ";
  file.joined = {"K,a,,"};
  file.unmatched_labels = "B1,,B2, ";
  for (int i = 1; i <= 500; ++i) {
    b += Numbered("U%04d,x\n", i);
    file.unmatched.push_back(Numbered("U%04d,,x,", i));
  }
  const std::string result = ResultFileBytes(file);
  const std::string console = ConsoleUpToPromptB(1) + ResultNameMessage("dataB.ZARVEK.csv") +
                              CountMessage('B', 500) + UnmatchedMessage(500);
  ASSERT_GT(result.size(), kLimit);
  ASSERT_LT(console.size(), kLimit);
  Workdir dir;
  dir.Write("dataA.csv", "K,a\n");
  dir.Write("dataB.csv", b);
  RunOptions options;
  options.file_size_limit = kLimit;

  RunResult run = dir.Run("dataA.csv\ndataB.csv\n\n", options);

  EXPECT_TRUE(FileLayerFailure(run, "File too large"));  // glibc's text for EFBIG
  EXPECT_BYTES(run.out, console);
  EXPECT_BYTES(dir.Read("dataB.ZARVEK.csv"), result.substr(0, kLimit));
}

// Started with descriptors 1 and 2 closed, the tool fails to read data set
// B (/proc/self/mem fails its first read) with the result file open: its
// diagnostic must not land in that file.
void CheckClosedStreams() {
  Workdir dir;
  dir.Write("dataA.csv", sjis(TypicalA()));
  dir.Symlink("/proc/self/mem", "mem.csv");
  const std::string older = "an older result\r\n";
  dir.Write("mem.ZARVEK.csv", older);
  RunOptions options;
  options.output_streams_closed = true;

  RunResult run = dir.Run("dataA.csv\nmem.csv\n\n", options);

  EXPECT_EQ(run.how, "exit status 2");
  EXPECT_BYTES(dir.Read("mem.ZARVEK.csv"), older);
  EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"dataA.csv", "mem.ZARVEK.csv", "mem.csv"}));
}

const IntegrityCase kIntegrityCases[] = {
    // A lone CR ends a line wherever it stands; the rest of a long line is
    // dropped up to it.
    Join(JoinCase("CrAfterA80ByteLineEndsIt", k80 + "\rK2,a2,c2\rK3,a3,c3\r", "K2,z\rK9,y\r")
             .Counts(3, 2)
             .Joined("A1,A2,A3,B2, ", {k80 + ",,", "K2,a2,c2,z,", "K3,a3,c3,,"})
             .Unmatched("B1,,,B2, ", {"K9,,,y,"})),
    Join(
        JoinCase("CrAfterA100ByteLineEndsIt", k80 + std::string(20, 'z') + "\rK2,a2,c2\r", "K2,z\r")
            .Counts(2, 1)
            .CutInA(1, 1)
            .Joined("A1,A2,A3,B2, ", {k80 + ",,", "K2,a2,c2,z,"})),
    // CR, then CR LF: the line, then an empty line.
    Join(JoinCase("CrCrLfAfterA80ByteLine", k80 + "\r\r\nK2,a2,c2\r\n", "K2,z\r\n")
             .Counts(3, 1)
             .Joined("A1,A2,A3,B2, ", {k80 + ",,", ",,,,", "K2,a2,c2,z,"})),
    Join(CrAtTheEndOfARead("CrEndsAReadAndLfStartsTheNext", "\n")),
    Join(CrAtTheEndOfARead("CrEndsAReadWithoutLf", "")),

    // Records with more fields than the last one are reported: the last
    // line empty, a 0x1A after the last line end, a short last record.
    Join(JoinCase("EmptyLastLineOfUnmatchedB", "K1,a1\n", "K1,b1,c1\nK9,b9,c9\n\n")
             .Counts(1, 3)
             .BeyondInB(2, 1)
             .Joined("A1,A2, ", {"K1,a1,"})
             .Unmatched("B1,, ", {"K9,,", ",,"})),
    Join(JoinCase("SubAfterTheLastLineEndOfB", "K1,a1\n", "K1,b1\nK9,b9\n\x1a")
             .Counts(1, 3)
             .BeyondInB(2, 1)
             .Joined("A1,A2, ", {"K1,a1,"})
             .Unmatched("B1,, ", {"K9,,", "\x1a,,"})),
    Join(JoinCase("ShortLastRecordOfUnmatchedB", "K1,a1\n", "K9,b9,c9\nK8,b8\n")
             .Counts(1, 2)
             .BeyondInB(1, 1)
             .Joined("A1,A2,B2, ", {"K1,a1,,"})
             .Unmatched("B1,,B2, ", {"K9,,b9,", "K8,,b8,"})),
    // Both reports: the cut records first.
    Join(JoinCase("CutAndBeyondReports", "K1,a1,x1\nK2," + d45 + "\nK3,a3\n", "K1,b1\n")
             .Counts(3, 1)
             .CutInA(1, 2)
             .BeyondInA(1, 1)
             .Joined("A1,A2,B2, ", {"K1,a1,b1,", "K2," + d45.substr(0, 40) + ",,", "K3,a3,,"})),

    // A cut leaves a blank for a lead byte whose trail byte it drops.
    Join(JoinCase("FieldCutKeepsWholeCharacters", "K1,x" + kWide21 + "\n", "K1," + kWide21 + "\n")
             .Counts(1, 1)
             .CutInA(1, 1)
             .CutInB(1, 1)
             .Joined("A1,A2,B2, ", {"K1,x" + kWide19 + "," + kWide20 + ","})),
    // Bytes 42 to 81 are 20 characters: the 80-byte cut falls in the last.
    Join(JoinCase("LineCutKeepsWholeCharacters", "K1," + a37 + "," + kWide20 + "\n", "K1,b\n")
             .Counts(1, 1)
             .CutInA(1, 1)
             .Joined("A1,A2,A3,B2, ", {"K1," + a37 + "," + kWide19 + ",b,"})),

    // Wine's own handling of EFBIG and of its standard handles decides
    // these under Wine.
    {"FileSizeLimitIsAWriteFailure", CheckSizeLimit, false},
    {"ClosedStreamsTakeNoFile", CheckClosedStreams, false},
};

class NoSilentLoss : public ::testing::TestWithParam<IntegrityCase> {};

TEST_P(NoSilentLoss, OfDataSetsOrResult) {
  if (!GetParam().on_windows && ToolSystem() == System::kWindows) {
    GTEST_SKIP() << "Wine's own handling of size limits and standard handles decides it";
  }
  GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(Integrity, NoSilentLoss, ::testing::ValuesIn(kIntegrityCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zarvek_e2e

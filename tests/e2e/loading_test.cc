// Loading the data set files: line ends, the shapes of the last records, the
// records cut by the limits, and the capacity of 3000 records.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "expected.h"
#include "support/sjis.h"
#include "workdir.h"

namespace zarvek_e2e {

using zarvek::testing::sjis;
namespace {

using namespace std::string_literals;

// The text with each LF replaced by `line_end`, the last one dropped when
// `end_last` is false.
std::string WithLineEnds(const std::string& text, const std::string& line_end, bool end_last) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += line_end;
    } else {
      out += c;
    }
  }
  if (!end_last) out.resize(out.size() - line_end.size());
  return out;
}

struct LineEndCase {
  std::string name;
  std::string line_end;
  bool end_last;
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, GiveTheSameRecords) {
  const LineEndCase& c = GetParam();
  Workdir dir;
  dir.Write("dataA.csv", sjis(WithLineEnds(TypicalA(), c.line_end, c.end_last)));
  dir.Write("dataB.csv", sjis(WithLineEnds(TypicalB(), c.line_end, c.end_last)));

  RunResult run = dir.Run("dataA.csv\ndataB.csv\n\n");

  EXPECT_TRUE(EndedNormally(run));
  EXPECT_BYTES(run.out, TypicalConsole("dataB.ZARVEK.csv"));
  EXPECT_BYTES(dir.Read("dataB.ZARVEK.csv"),
               ResultFileBytes(TypicalResult("dataA.csv", "dataB.csv", "dataB.ZARVEK.csv")));
}

INSTANTIATE_TEST_SUITE_P(Loading, LineEnds,
                         ::testing::Values(LineEndCase{"Lf", "\n", true},
                                           LineEndCase{"CrLf", "\r\n", true},
                                           LineEndCase{"Cr", "\r", true},
                                           LineEndCase{"LfLastLineUnended", "\n", false},
                                           LineEndCase{"CrLfLastLineUnended", "\r\n", false},
                                           LineEndCase{"CrLastLineUnended", "\r", false}),
                         [](const auto& info) { return info.param.name; });

std::string Numbered(const char* format, int i) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, i);
  return buffer;
}

JoinCase ExactlyCapacity() {
  JoinCase c("Exactly3000Records", "", "R0002,b\n");
  std::vector<std::string> joined;
  for (int i = 1; i <= 3000; ++i) {
    c.a += Numbered("R%04d,a\n", i);
    joined.push_back(Numbered("R%04d,a,", i) + (i == 2 ? "b," : ","));
  }
  return c.Counts(3000, 1).Joined("A1,A2,B2, ", joined);
}

const std::string a38(38, 'a'), b38(38, 'b'), c38(38, 'c');
const std::string d45(45, 'd'), d40(40, 'd');

const JoinCase kShapes[] = {
    JoinCase("TrailingEmptyLineIsARecordWithAnEmptyKey", "K1,a1\nK2,a2\n\n", "K1,b1\nK9,b9\n")
        .Counts(3, 2)
        .BeyondInA(2, 1)
        .Joined("A1,B2, ", {"K1,b1,", "K2,,", ",,"})
        .Unmatched("B1,B2, ", {"K9,b9,"}),
    JoinCase("SubAfterLastLineEndIsARecord", "K1,a1\nK2,a2\n\x1a", "K1,b1\nK9,b9\n")
        .Counts(3, 2)
        .BeyondInA(2, 1)
        .Joined("A1,B2, ", {"K1,b1,", "K2,,", "\x1a,,"})
        .Unmatched("B1,B2, ", {"K9,b9,"}),
    JoinCase("LastRecordDecidesTheFieldCount", "K1,a1,x1\nK2,a2\n", "K1,b1\nK9,b9\n")
        .Counts(2, 2)
        .BeyondInA(1, 1)
        .Joined("A1,A2,B2, ", {"K1,a1,b1,", "K2,a2,,"})
        .Unmatched("B1,,B2, ", {"K9,,b9,"}),
    JoinCase("ShorterRecordsKeepBlankColumns", "K1,a1,x1,y1\nK2\nK3,a3,x3,y3\n", "K1,b1\nK9,b9\n")
        .Counts(3, 2)
        .Joined("A1,A2,A3,A4,B2, ", {"K1,a1,x1,y1,b1,", "K2,,,,,", "K3,a3,x3,y3,,"})
        .Unmatched("B1,,,,B2, ", {"K9,,,,b9,"}),
    JoinCase("EmptyDataSetA", "", "K1,b1\nK9,b9\n")
        .Counts(0, 2)
        .Joined("A1,B2, ", {})
        .Unmatched("B1,B2, ", {"K1,b1,", "K9,b9,"}),
    JoinCase("EmptyDataSetB", "K1,a1\nK2,a2\n", "")
        .Counts(2, 0)
        .Joined("A1,A2, ", {"K1,a1,", "K2,a2,"}),
    JoinCase("ControlBytesAreData", "K1,a\tb\nK2,a\0c\n"s, "K2,x\0y\n"s)
        .Counts(2, 1)
        .Joined("A1,A2,B2, ", {"K1,a\tb,,", "K2,a\0c,x\0y,"s}),
    // 表 and ソ end in the byte 0x5C; the full-width comma is text.
    JoinCase("ShiftJisPassesThrough", "北野,表ソ，能\n", "北野,十\n")
        .Counts(1, 1)
        .Joined("A1,A2,B2, ", {"北野,表ソ，能,十,"}),
    // A line of 81 bytes, a field of 45 bytes and a record of seven fields
    // are cut; a CR beyond byte 80 ends the long line, so the bytes after it
    // are the next record. A line of exactly 80 bytes before CR LF is whole
    // and one record.
    JoinCase("CutRecordsAreReported",
             "K1,a1\nK2,a2\nK3," + a38 + "," + b38 + "Z\rZZZ\nK4," + d45 + ",e\nK5,1,2,3,4,5,6\n",
             "K1," + b38 + "," + c38 + "\r\nK9,z\r\n")
        .Counts(6, 2)
        .CutInA(3, 3)
        .BeyondInB(1, 1)
        .Joined("A1,A2,A3,A4,A5,A6,B2, ",
                {"K1,a1,,,,," + b38 + ",", "K2,a2,,,,,,", "K3," + a38 + "," + b38 + ",,,,,",
                 "ZZZ,,,,,,,", "K4," + d40 + ",e,,,,,", "K5,1,2,3,4,5,,"})
        .Unmatched("B1,,,,,,B2, ", {"K9,,,,,,z,"}),
    ExactlyCapacity(),
};

class Shapes : public ::testing::TestWithParam<JoinCase> {};

TEST_P(Shapes, LoadAsRecords) { CheckJoinRun(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Loading, Shapes, ::testing::ValuesIn(kShapes), JoinCaseName);

std::string ManyRecords(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += Numbered("R%04d,x\n", i);
  return text;
}

TEST(Loading, RecordBeyond3000InAStopsTheRun) {
  Workdir dir;
  dir.Write("dataA.csv", ManyRecords(3001));
  dir.Write("dataB.csv", sjis(TypicalB()));

  RunResult run = dir.Run("dataA.csv\ndataB.csv\n\n");

  EXPECT_TRUE(EndedNormally(run));
  EXPECT_BYTES(run.out, BannerAndHelp() + PromptA() + OverflowMessage());
  EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"dataA.csv", "dataB.csv"}));
}

// The result file is open when B overflows: an older one keeps its bytes, a
// new one stays empty.
class OverflowInB : public ::testing::TestWithParam<bool> {};

TEST_P(OverflowInB, LeavesTheResultFileAsItWas) {
  bool older_result = GetParam();
  Workdir dir;
  dir.Write("dataA.csv", sjis(TypicalA()));
  dir.Write("dataB.csv", ManyRecords(3001));
  const std::string older = "an older result\r\n";
  if (older_result) dir.Write("dataB.ZARVEK.csv", older);

  RunResult run = dir.Run("dataA.csv\ndataB.csv\n\n");

  EXPECT_TRUE(EndedNormally(run));
  EXPECT_BYTES(run.out,
               ConsoleUpToPromptB(6) + ResultNameMessage("dataB.ZARVEK.csv") + OverflowMessage());
  ASSERT_TRUE(dir.Exists("dataB.ZARVEK.csv"));
  EXPECT_BYTES(dir.Read("dataB.ZARVEK.csv"), older_result ? older : "");
}

INSTANTIATE_TEST_SUITE_P(Loading, OverflowInB, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OlderFile" : "NewFile"; });

}  // namespace
}  // namespace zarvek_e2e

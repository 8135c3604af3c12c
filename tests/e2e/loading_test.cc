// Loading the data set files: line ends, the shapes of the last records, the
// records cut by the limits, and the capacity of 3000 records.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "support/reference/console.h"
#include "support/reference/result_file.h"
#include "support/sjis.h"
#include "support/workdir.h"

namespace zarvek::testing {

using namespace reference;

namespace {

using namespace std::string_literals;

// The text with each LF replaced by `line_end`, the last one dropped when
// `end_last` is false.
std::string with_line_ends(const std::string& text, const std::string& line_end, bool end_last) {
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
  bool end_last = true;  // the last line has its line end too

  explicit LineEndCase(std::string case_name) : name(std::move(case_name)) {}
  LineEndCase& with_line_end(std::string end) {
    line_end = std::move(end);
    return *this;
  }
  LineEndCase& last_line_unended() {
    end_last = false;
    return *this;
  }
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, GiveTheSameRecords) {
  const LineEndCase& c = GetParam();
  Workdir dir;
  dir.write_file("dataA.csv", sjis(with_line_ends(typical_a(), c.line_end, c.end_last)));
  dir.write_file("dataB.csv", sjis(with_line_ends(typical_b(), c.line_end, c.end_last)));

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n");

  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, typical_console("dataB.ZARVEK.csv"));
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"),
               result_file_bytes(typical_result("dataA.csv", "dataB.csv", "dataB.ZARVEK.csv")));
}

INSTANTIATE_TEST_SUITE_P(
    Loading, LineEnds,
    ::testing::Values(LineEndCase("Lf").with_line_end("\n"),
                      LineEndCase("CrLf").with_line_end("\r\n"),
                      LineEndCase("Cr").with_line_end("\r"),
                      LineEndCase("LfLastLineUnended").with_line_end("\n").last_line_unended(),
                      LineEndCase("CrLfLastLineUnended").with_line_end("\r\n").last_line_unended(),
                      LineEndCase("CrLastLineUnended").with_line_end("\r").last_line_unended()),
    [](const auto& info) { return info.param.name; });

std::string numbered(const char* format, int i) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, i);
  return buffer;
}

JoinCase exactly_capacity() {
  JoinCase c("Exactly3000Records", "", "R0002,b\n");
  std::vector<std::string> joined;
  for (int i = 1; i <= 3000; ++i) {
    c.a += numbered("R%04d,a\n", i);
    joined.push_back(numbered("R%04d,a,", i) + (i == 2 ? "b," : ","));
  }
  return c.with_counts(3000, 1).with_joined("A1,A2,B2, ", joined);
}

const std::string a38(38, 'a'), b38(38, 'b'), c38(38, 'c');
const std::string d45(45, 'd'), d40(40, 'd');

const JoinCase kShapes[] = {
    JoinCase("TrailingEmptyLineIsARecordWithAnEmptyKey", "K1,a1\nK2,a2\n\n", "K1,b1\nK9,b9\n")
        .with_counts(3, 2)
        .with_joined("A1,A2,B2, ", {"K1,a1,b1,", "K2,a2,,", ",,,"})
        .with_unmatched("B1,,B2, ", {"K9,,b9,"}),
    JoinCase("SubAfterLastLineEndIsARecord", "K1,a1\nK2,a2\n\x1a", "K1,b1\nK9,b9\n")
        .with_counts(3, 2)
        .with_joined("A1,A2,B2, ", {"K1,a1,b1,", "K2,a2,,", "\x1a,,,"})
        .with_unmatched("B1,,B2, ", {"K9,,b9,"}),
    // Three fields but the last, which has two: every third field reaches
    // the result.
    JoinCase("LongestRecordDecidesTheFieldCount", "K1,a1,x1\nK2,a2,x2\nK3,a3\n", "K1,b1\nK9,b9\n")
        .with_counts(3, 2)
        .with_joined("A1,A2,A3,B2, ", {"K1,a1,x1,b1,", "K2,a2,x2,,", "K3,a3,,,"})
        .with_unmatched("B1,,,B2, ", {"K9,,,b9,"}),
    JoinCase("ShorterRecordsKeepBlankColumns", "K1,a1,x1,y1\nK2\nK3,a3,x3,y3\n", "K1,b1\nK9,b9\n")
        .with_counts(3, 2)
        .with_joined("A1,A2,A3,A4,B2, ", {"K1,a1,x1,y1,b1,", "K2,,,,,", "K3,a3,x3,y3,,"})
        .with_unmatched("B1,,,,B2, ", {"K9,,,,b9,"}),
    JoinCase("EmptyDataSetA", "", "K1,b1\nK9,b9\n")
        .with_counts(0, 2)
        .with_joined("A1,B2, ", {})
        .with_unmatched("B1,B2, ", {"K1,b1,", "K9,b9,"}),
    JoinCase("EmptyDataSetB", "K1,a1\nK2,a2\n", "")
        .with_counts(2, 0)
        .with_joined("A1,A2, ", {"K1,a1,", "K2,a2,"}),
    JoinCase("ControlBytesAreData", "K1,a\tb\nK2,a\0c\n"s, "K2,x\0y\n"s)
        .with_counts(2, 1)
        .with_joined("A1,A2,B2, ", {"K1,a\tb,,", "K2,a\0c,x\0y,"s}),
    // 表 and ソ end in the byte 0x5C; the full-width comma is text.
    JoinCase("ShiftJisPassesThrough", "北野,表ソ，能\n", "北野,十\n")
        .with_counts(1, 1)
        .with_joined("A1,A2,B2, ", {"北野,表ソ，能,十,"}),
    // A line of 81 bytes, a field of 45 bytes and a record of seven fields
    // are cut; a CR beyond byte 80 ends the long line, so the bytes after it
    // are the next record. A line of exactly 80 bytes before CR LF is whole
    // and one record.
    JoinCase("CutRecordsAreReported",
             "K1,a1\nK2,a2\nK3," + a38 + "," + b38 + "Z\rZZZ\nK4," + d45 + ",e\nK5,1,2,3,4,5,6\n",
             "K1," + b38 + "," + c38 + "\r\nK9,z\r\n")
        .with_counts(6, 2)
        .with_cut_in_a(3, 3)
        .with_joined("A1,A2,A3,A4,A5,A6,B2,B3, ",
                     {"K1,a1,,,,," + b38 + "," + c38 + ",", "K2,a2,,,,,,,",
                      "K3," + a38 + "," + b38 + ",,,,,,", "ZZZ,,,,,,,,", "K4," + d40 + ",e,,,,,,",
                      "K5,1,2,3,4,5,,,"})
        .with_unmatched("B1,,,,,,B2,B3, ", {"K9,,,,,,z,,"}),
    exactly_capacity(),
};

class Shapes : public ::testing::TestWithParam<JoinCase> {};

TEST_P(Shapes, LoadAsRecords) { check_join_run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Loading, Shapes, ::testing::ValuesIn(kShapes), join_case_name);

std::string many_records(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += numbered("R%04d,x\n", i);
  return text;
}

TEST(Loading, RecordBeyond3000InAStopsTheRun) {
  Workdir dir;
  dir.write_file("dataA.csv", many_records(3001));
  dir.write_file("dataB.csv", sjis(typical_b()));

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n");

  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, banner_and_help() + prompt_a() + overflow_message());
  EXPECT_EQ(dir.listing(), (std::vector<std::string>{"dataA.csv", "dataB.csv"}));
}

// The result file is open when B overflows: an older one keeps its bytes, a
// new one stays empty.
class OverflowInB : public ::testing::TestWithParam<bool> {};

TEST_P(OverflowInB, LeavesTheResultFileAsItWas) {
  bool older_result = GetParam();
  Workdir dir;
  dir.write_file("dataA.csv", sjis(typical_a()));
  dir.write_file("dataB.csv", many_records(3001));
  const std::string older = "an older result\r\n";
  if (older_result) dir.write_file("dataB.ZARVEK.csv", older);

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n");

  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, console_up_to_prompt_b(6) + result_name_message("dataB.ZARVEK.csv") +
                            overflow_message());
  ASSERT_TRUE(dir.exists("dataB.ZARVEK.csv"));
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), older_result ? older : "");
}

INSTANTIATE_TEST_SUITE_P(Loading, OverflowInB, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OlderFile" : "NewFile"; });

}  // namespace
}  // namespace zarvek::testing

// Loading the data set files: line ends, the shapes of the last records, the
// records cut by the limits, and the capacity of 3000 records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "support/reference/console.h"
#include "support/reference/result_file.h"
#include "support/sjis.h"
#include "support/workdir.h"

namespace zarvek::tests {

using namespace reference;

namespace {

using namespace std::string_literals;

struct LineEndCase {
  std::string name;
  std::string line_end;
  bool end_last = true;  // the last line has its line end too
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class LineEnds : public testing::TestWithParam<LineEndCase> {};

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
    testing::Values(LineEndCase{.name = "Lf", .line_end = "\n"},
                    LineEndCase{.name = "CrLf", .line_end = "\r\n"},
                    LineEndCase{.name = "Cr", .line_end = "\r"},
                    LineEndCase{.name = "LfLastLineUnended", .line_end = "\n", .end_last = false},
                    LineEndCase{
                        .name = "CrLfLastLineUnended", .line_end = "\r\n", .end_last = false},
                    LineEndCase{.name = "CrLastLineUnended", .line_end = "\r", .end_last = false}),
    [](const auto& info) { return info.param.name; });

JoinCase exactly_capacity() {
  std::string a;
  std::vector<std::string> joined;
  for (int i = 1; i <= 3000; ++i) {
    a += numbered("R%04d,a\n", i);
    joined.push_back(numbered("R%04d,a,", i) + (i == 2 ? "b," : ","));
  }
  return {.name = "Exactly3000Records",
          .a = a,
          .b = "R0002,b\n",
          .count_a = 3000,
          .count_b = 1,
          .labels = "A1,A2,B2, ",
          .joined = joined};
}

const std::string a38(38, 'a'), b38(38, 'b'), c38(38, 'c');
const std::string d45(45, 'd'), d40(40, 'd');

const JoinCase kShapes[] = {
    // Fault: an empty last line in A, every non-key column of A lost (mended in 2d778d0).
    {.name = "TrailingEmptyLineIsARecordWithAnEmptyKey",
     .a = "K1,a1\nK2,a2\n\n",
     .b = "K1,b1\nK9,b9\n",
     .count_a = 3,
     .count_b = 2,
     .labels = "A1,A2,B2, ",
     .joined = {"K1,a1,b1,", "K2,a2,,", ",,,"},
     .unmatched_labels = "B1,,B2, ",
     .unmatched = {"K9,,b9,"}},
    // Fault: 0x1A after A's last line end, every non-key column of A lost (mended in 2d778d0).
    {.name = "SubAfterLastLineEndIsARecord",
     .a = "K1,a1\nK2,a2\n\x1a",
     .b = "K1,b1\nK9,b9\n",
     .count_a = 3,
     .count_b = 2,
     .labels = "A1,A2,B2, ",
     .joined = {"K1,a1,b1,", "K2,a2,,", "\x1a,,,"},
     .unmatched_labels = "B1,,B2, ",
     .unmatched = {"K9,,b9,"}},
    // Three fields but the last, which has two: every third field reaches
    // the result.
    // Fault: a short last record of A, every third field of A lost (mended in 2d778d0).
    {.name = "LongestRecordDecidesTheFieldCount",
     .a = "K1,a1,x1\nK2,a2,x2\nK3,a3\n",
     .b = "K1,b1\nK9,b9\n",
     .count_a = 3,
     .count_b = 2,
     .labels = "A1,A2,A3,B2, ",
     .joined = {"K1,a1,x1,b1,", "K2,a2,x2,,", "K3,a3,,,"},
     .unmatched_labels = "B1,,,B2, ",
     .unmatched = {"K9,,,b9,"}},
    {.name = "ShorterRecordsKeepBlankColumns",
     .a = "K1,a1,x1,y1\nK2\nK3,a3,x3,y3\n",
     .b = "K1,b1\nK9,b9\n",
     .count_a = 3,
     .count_b = 2,
     .labels = "A1,A2,A3,A4,B2, ",
     .joined = {"K1,a1,x1,y1,b1,", "K2,,,,,", "K3,a3,x3,y3,,"},
     .unmatched_labels = "B1,,,,B2, ",
     .unmatched = {"K9,,,,b9,"}},
    {.name = "EmptyDataSetA",
     .a = "",
     .b = "K1,b1\nK9,b9\n",
     .count_a = 0,
     .count_b = 2,
     .labels = "A1,B2, ",
     .joined = {},
     .unmatched_labels = "B1,B2, ",
     .unmatched = {"K1,b1,", "K9,b9,"}},
    {.name = "EmptyDataSetB",
     .a = "K1,a1\nK2,a2\n",
     .b = "",
     .count_a = 2,
     .count_b = 0,
     .labels = "A1,A2, ",
     .joined = {"K1,a1,", "K2,a2,"}},
    {.name = "ControlBytesAreData",
     .a = "K1,a\tb\nK2,a\0c\n"s,
     .b = "K2,x\0y\n"s,
     .count_a = 2,
     .count_b = 1,
     .labels = "A1,A2,B2, ",
     .joined = {"K1,a\tb,,", "K2,a\0c,x\0y,"s}},
    // 表 and ソ end in the byte 0x5C; the full-width comma is text.
    {.name = "ShiftJisPassesThrough",
     .a = "北野,表ソ，能\n",
     .b = "北野,十\n",
     .count_a = 1,
     .count_b = 1,
     .labels = "A1,A2,B2, ",
     .joined = {"北野,表ソ，能,十,"}},
    // A line of 81 bytes, a field of 45 bytes and a record of seven fields
    // are cut; a CR beyond byte 80 ends the long line, so the bytes after it
    // are the next record. A line of exactly 80 bytes before CR LF is whole
    // and one record.
    {.name = "CutRecordsAreReported",
     .a = "K1,a1\nK2,a2\nK3," + a38 + "," + b38 + "Z\rZZZ\nK4," + d45 + ",e\nK5,1,2,3,4,5,6\n",
     .b = "K1," + b38 + "," + c38 + "\r\nK9,z\r\n",
     .count_a = 6,
     .count_b = 2,
     .cut_a = 3,
     .first_cut_a = 3,
     .labels = "A1,A2,A3,A4,A5,A6,B2,B3, ",
     .joined = {"K1,a1,,,,," + b38 + "," + c38 + ",", "K2,a2,,,,,,,",
                "K3," + a38 + "," + b38 + ",,,,,,", "ZZZ,,,,,,,,", "K4," + d40 + ",e,,,,,,",
                "K5,1,2,3,4,5,,,"},
     .unmatched_labels = "B1,,,,,,B2,B3, ",
     .unmatched = {"K9,,,,,,z,,"}},
    exactly_capacity(),
};

class Shapes : public testing::TestWithParam<JoinCase> {};

TEST_P(Shapes, LoadAsRecords) { check_join_run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Loading, Shapes, testing::ValuesIn(kShapes), join_case_name);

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
class OverflowInB : public testing::TestWithParam<bool> {};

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

INSTANTIATE_TEST_SUITE_P(Loading, OverflowInB, testing::Bool(),
                         [](const auto& info) { return info.param ? "OlderFile" : "NewFile"; });

}  // namespace
}  // namespace zarvek::tests

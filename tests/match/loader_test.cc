#include "match/loader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_io.h"
#include "support/reference/console.h"
#include "support/sjis.h"

namespace zarvek {
namespace {

using tests::MemoryRecords;
using tests::MemorySink;
using tests::sjis;
using namespace reference;

RecordTable no;
RecordTable no2;

std::string cell(const Row& row, int f) { return std::string(row.field(f)); }

std::string records(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "K" + std::to_string(i) + ",v\r\n";
  return bytes;
}

struct LoadRun {
  Loaded loaded;
  LoadReport shape;
  std::string console;
};

LoadRun load_b(const std::string& bytes, Look quoted_cells = Look::kTaken) {
  MemoryRecords source(bytes);
  MemorySink console;
  LoadRun run;
  FailureText cause;
  run.loaded = load(source, no2, DataSetLetter::kB, console, quoted_cells, &run.shape, &cause);
  run.console = console.text;
  return run;
}

TEST(LoaderTest, LoadsEveryRecordAndReportsTheCount) {
  MemoryRecords source(sjis("27101C,北野, 13\r\n27116A,茨木\r\n"));
  MemorySink console;
  LoadReport shape;
  FailureText cause;
  ASSERT_EQ(load(source, no, DataSetLetter::kA, console, Look::kTaken, &shape, &cause),
            Loaded::kComplete);
  EXPECT_EQ(console.text, count_message('A', 2));
  EXPECT_EQ(shape.count, 2);
  EXPECT_EQ(shape.boundary_count, 4);  // from the first record, which has three fields
  EXPECT_EQ(cell(no[0], 0), "27101C");
  EXPECT_EQ(cell(no[0], 2), " 13");
  EXPECT_EQ(cell(no[1], 1), sjis("茨木"));
  // The row keeps the record as it was read, blank-padded to 80 bytes.
  const std::string first = sjis("27101C,北野, 13");
  EXPECT_EQ(std::string(no[0].record.data(), no[0].record.size()),
            first + std::string(80 - first.size(), ' '));
  EXPECT_EQ(no[0].boundary_count, 4);
  EXPECT_EQ(no[1].boundary_count, 3);
}

TEST(LoaderTest, TakesAFullTableAndStopsAtTheNextRecord) {
  LoadRun full = load_b(records(3000));
  EXPECT_EQ(full.loaded, Loaded::kComplete);
  EXPECT_EQ(full.shape.count, 3000);
  EXPECT_EQ(cell(no2[2999], 0), "K3000");
  EXPECT_EQ(full.console, count_message('B', 3000));

  LoadRun over = load_b(records(3001));
  EXPECT_EQ(over.loaded, Loaded::kOverflow);
  EXPECT_EQ(over.console, overflow_message());
}

TEST(LoaderTest, LineEndsOfEveryKindGiveTheSameRecords) {
  load_b("a,1\nb,2,x\nc\n");
  std::string lf_rows;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 6; ++c) lf_rows += cell(no2[r], c) + "|";
  }
  for (const char* bytes : {"a,1\r\nb,2,x\r\nc\r\n", "a,1\rb,2,x\rc\r", "a,1\nb,2,x\nc"}) {
    LoadRun run = load_b(bytes);
    EXPECT_EQ(run.shape.count, 3) << bytes;
    std::string rows;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 6; ++c) rows += cell(no2[r], c) + "|";
    }
    EXPECT_EQ(rows, lf_rows) << bytes;
  }
}

// Fault: a short or empty last record set the field count, fields lost (mended in 2d778d0).
TEST(LoaderTest, FieldCountIsTheLargestOfItsRecords) {
  struct Case {
    const char* name;
    std::string bytes;
    std::int32_t count;
    std::int32_t boundary_count;
  };
  const Case cases[] = {
      {.name = "fewer_fields_last",
       .bytes = "a,b,c\nd,e,f\ng,h\n",
       .count = 3,
       .boundary_count = 4},
      // An extra Enter at the end, or an old tool's end-of-file byte, is one
      // more record and takes no column away.
      {.name = "trailing_empty_line", .bytes = "a,b,c\n\n", .count = 2, .boundary_count = 4},
      {.name = "eof_byte_after_last_line",
       .bytes = "a,b,c\r\n\x1a",
       .count = 2,
       .boundary_count = 4},
      {.name = "empty_data_set", .bytes = "", .count = 0, .boundary_count = 2},
      {.name = "empty_lines_only", .bytes = "\n\n", .count = 2, .boundary_count = 2},
      {.name = "six_fields", .bytes = "1,2,3,4,5,6\n", .count = 1, .boundary_count = 7},
      {.name = "more_fields_last", .bytes = "a\nb,c\n", .count = 2, .boundary_count = 3},
      {.name = "most_in_the_middle",
       .bytes = "x\na,b,c,d\nb,c\na,b,c\nz\n",
       .count = 5,
       .boundary_count = 5},
      // A seventh field is cut off: six is the most a record holds.
      {.name = "seven_fields", .bytes = "a\n1,2,3,4,5,6,7\n", .count = 2, .boundary_count = 7},
  };
  for (const Case& c : cases) {
    LoadRun run = load_b(c.bytes);
    EXPECT_EQ(run.loaded, Loaded::kComplete) << c.name;
    EXPECT_EQ(run.shape.count, c.count) << c.name;
    EXPECT_EQ(run.shape.boundary_count, c.boundary_count) << c.name;
  }
  LoadRun eof_byte = load_b("a,b,c\r\n\x1a");
  EXPECT_EQ(cell(no2[1], 0), "\x1a");
  LoadRun empty = load_b("");
  EXPECT_EQ(empty.console, count_message('B', 0));
}

TEST(LoaderTest, LeavesNoFieldOfAnEarlierLoadInARow) {
  no[1].fields.fill(FieldBounds{0, 5});
  MemoryRecords source("a,b,c,d,e,f\nx\n");
  MemorySink console;
  LoadReport shape;
  FailureText cause;
  load(source, no, DataSetLetter::kA, console, Look::kTaken, &shape, &cause);
  EXPECT_EQ(cell(no[1], 0), "x");
  for (int c = 1; c < 6; ++c) EXPECT_EQ(cell(no[1], c), "") << "field " << c + 1;
}

TEST(LoaderTest, SaysHowManyRecordsWereCutAndWhichCameFirst) {
  std::string bytes = "ok,1\n";
  bytes += "long," + std::string(90, 'x') + "\n";  // line over 80 bytes
  bytes += "ok,2\n";
  bytes += "wide," + std::string(41, 'y') + "\n";  // field over 40 bytes
  bytes += "1,2,3,4,5,6,7\n";                      // seven fields
  LoadRun run = load_b(bytes);
  EXPECT_EQ(run.shape.cut_count, 3);
  EXPECT_EQ(run.shape.first_cut, 2);
  EXPECT_EQ(run.console, count_message('B', 5));
  EXPECT_EQ(cell(no2[3], 1), std::string(40, 'y'));
  EXPECT_EQ(cell(no2[4], 5), "6");
}

// The findings go into the report beside the cuts; the records still load
// as they stand.
TEST(LoaderTest, ReportsFindingsBesideTheCuts) {
  std::string bytes = "\xEF\xBB\xBFK1,a\n";
  bytes += "K2,\"x, y\",z\n";
  bytes += "long," + std::string(90, 'x') + "\n";
  bytes += "K4,\"p,q\"\n";
  LoadRun run = load_b(bytes);
  EXPECT_EQ(run.loaded, Loaded::kComplete);
  EXPECT_EQ(run.console, count_message('B', 4));
  EXPECT_EQ(run.shape.cut_count, 1);
  EXPECT_EQ(run.shape.first_cut, 3);
  EXPECT_EQ(run.shape.findings.encoding, Encoding::kUtf8Mark);
  EXPECT_EQ(run.shape.findings.split_quoted_count, 2);
  EXPECT_EQ(run.shape.findings.first_split_quoted, 2);
  EXPECT_EQ(cell(no2[0], 0), "\xEF\xBB\xBFK1");
  EXPECT_EQ(cell(no2[1], 1), "\"x");
  EXPECT_EQ(cell(no2[1], 2), " y\"");
  EXPECT_EQ(cell(no2[1], 3), "z");
}

// Without the look for quoted cells the report holds none; the records,
// the console and the report's cuts are the same.
TEST(LoaderTest, SkipsTheQuotedCellLookWhenAskedAndLoadsTheSame) {
  std::string bytes = "K1,a\n";
  bytes += "long," + std::string(90, 'x') + "\n";
  bytes += "K3,\"p,q\"\n";
  LoadRun run = load_b(bytes, Look::kSkipped);
  EXPECT_EQ(run.loaded, Loaded::kComplete);
  EXPECT_EQ(run.console, count_message('B', 3));
  EXPECT_EQ(run.shape.findings.split_quoted_count, 0);
  EXPECT_EQ(run.shape.findings.first_split_quoted, 0);
  EXPECT_EQ(run.shape.cut_count, 1);
  EXPECT_EQ(run.shape.first_cut, 2);
  EXPECT_EQ(cell(no2[2], 1), "\"p");
}

// A quoted cell that the 80-byte cut ends was not split at a comma: only
// the cut is reported.
// Fault: a quoted cell ended by the 80-byte cut, reported as split at a comma (mended in d0b3206).
TEST(LoaderTest, TellsNoSplitQuotedCellOfACutOne) {
  LoadRun run = load_b("K1,a,\"" + std::string(90, 'q') + "\"\nK2,b\n");
  EXPECT_EQ(run.shape.cut_count, 1);
  EXPECT_EQ(run.shape.findings.split_quoted_count, 0);
}

TEST(LoaderTest, LooksAtEachDataSetsOwnBytes) {
  // UTF-8 in small reads, then a Shift_JIS file through the same table.
  MemoryRecords utf8("27116A,茨木, 20\r\n", 2);
  MemorySink console;
  LoadReport shape;
  FailureText cause;
  load(utf8, no, DataSetLetter::kA, console, Look::kTaken, &shape, &cause);
  EXPECT_EQ(shape.findings.encoding, Encoding::kUtf8);

  LoadRun cp932 = load_b(sjis("27116A,茨木, 20\r\n"));
  EXPECT_EQ(cp932.shape.findings.encoding, Encoding::kNoFinding);
}

}  // namespace
}  // namespace zarvek

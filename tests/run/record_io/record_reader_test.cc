#include "run/record_io/record_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/memory_io.h"

namespace zarvek {
namespace {

struct Read {
  std::vector<std::string> records;  // without their blank padding
  std::vector<bool> cut;
};

Read read_all(const std::string& bytes, std::size_t chunk) {
  tests::MemoryBytes source(bytes, chunk);
  RecordReader reader(source);
  Read read;
  Record record;
  bool cut = false;
  while (reader.next(record, &cut) == RecordRead::kRecord) {
    read.records.emplace_back(trimmed(record));
    read.cut.push_back(cut);
  }
  return read;
}

struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> records;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class RecordReaderTest : public testing::TestWithParam<LinesCase> {};

// Every case is read whole and in reads of 1 to 3 bytes, so that a CR LF
// split across two reads is still one line end.
TEST_P(RecordReaderTest, GivesOneRecordPerLine) {
  for (std::size_t chunk : {std::size_t{1 << 20}, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
    EXPECT_EQ(read_all(GetParam().bytes, chunk).records, GetParam().records) << "chunk " << chunk;
  }
}

const std::string k80(80, 'x');

const LinesCase kFiles[] = {
    {.name = "lf", .bytes = "a,1\nb,2\n", .records = {"a,1", "b,2"}},
    {.name = "crlf", .bytes = "a,1\r\nb,2\r\n", .records = {"a,1", "b,2"}},
    {.name = "cr", .bytes = "a,1\rb,2\r", .records = {"a,1", "b,2"}},
    {.name = "last_line_without_end", .bytes = "a\nb", .records = {"a", "b"}},
    {.name = "empty_lines", .bytes = "a\n\n\r\n\rb\n", .records = {"a", "", "", "", "b"}},
    {.name = "trailing_empty_line", .bytes = "a\r\n\r\n", .records = {"a", ""}},
    {.name = "eof_byte_after_last_line", .bytes = "a\r\n\x1a", .records = {"a", "\x1a"}},
    {.name = "empty_file", .bytes = "", .records = {}},
    {.name = "data_bytes",
     .bytes = std::string("\0\t\x81\x40,\"", 6) + "\n",
     .records = {std::string("\0\t\x81\x40,\"", 6)}},
    {.name = "bom_is_data",
     .bytes = "\xef\xbb\xbf"
              "a\n",
     .records = {"\xef\xbb\xbf"
                 "a"}},
    {.name = "long_line_rest_dropped", .bytes = k80 + "yyyyy\nb\n", .records = {k80, "b"}},
    {.name = "exactly_80_then_crlf", .bytes = k80 + "\r\nb\r\n", .records = {k80, "b"}},
    // Fault: a lone CR after byte 80, the line ran on to the next LF (mended in b2c6294).
    {.name = "cr_after_byte_80_ends_the_line",
     .bytes = k80 + "\rzz\nb\n",
     .records = {k80, "zz", "b"}},
    // Fault: a lone CR after 100 bytes, the record after it lost (mended in b2c6294).
    {.name = "cr_after_100_bytes",
     .bytes = k80 + std::string(20, 'y') + "\rb\r",
     .records = {k80, "b"}},
    // Fault: CR CR LF after 80 bytes, the empty record lost (mended in b2c6294).
    {.name = "cr_cr_lf_after_80_bytes", .bytes = k80 + "\r\r\nb\n", .records = {k80, "", "b"}},
    // Cut at 80 bytes, a lead byte goes with its trail
    // byte; pairs count from the line's start.
    // Fault: a line cut at 80 bytes after a lead byte, a lone lead byte kept (mended in b2c6294).
    {.name = "cut_drops_a_lone_lead_byte",
     .bytes = std::string(79, 'x') + "\x82\xa0z\n",
     .records = {std::string(79, 'x')}},
    // The user-defined characters, 0xF0 to 0xFC, that schools use for
    // rare kanji in names.
    {.name = "cut_drops_a_lone_user_defined_lead_byte",
     .bytes = std::string(77, 'x') + "\xf0\x40\xfc\x9f\n",
     .records = {std::string(77, 'x') + "\xf0\x40"}},
    {.name = "cut_keeps_a_whole_pair",
     .bytes = std::string(78, 'x') + "\x82\xa0\x82\xa0\n",
     .records = {std::string(78, 'x') + "\x82\xa0"}},
    {.name = "cut_counts_pairs_from_the_start",
     .bytes = "\x81" + std::string(80, '\x81') + "\n",
     .records = {std::string(80, '\x81')}},
    {.name = "long_last_line_without_end", .bytes = k80 + "yyy", .records = {k80}},
    // Read whole, these lines stand in a block with 80
    // bytes or more behind their start.
    {.name = "line_ends_at_byte_80",
     .bytes = std::string(79, 'p') + "\r\n" + std::string(79, 'q') + "\rz\n" +
              std::string(40, 'r') + "\n" + k80 + "\n" + k80 + "yy\nend\n",
     .records = {std::string(79, 'p'), std::string(79, 'q'), "z", std::string(40, 'r'), k80, k80,
                 "end"}},
};

INSTANTIATE_TEST_SUITE_P(Files, RecordReaderTest, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<LinesCase>& info) {
                           return std::string(info.param.name);
                         });

// A record taken in one piece whose CR is the last byte at hand (the first
// read ends at the CR behind the p's): the LF that the next read brings
// still belongs to it.
TEST(RecordReaderTest, KeepsACrLfWholeWhenTheCrEndsARead) {
  const std::string p79(79, 'p');
  const std::string q79(79, 'q');
  EXPECT_EQ(read_all("a\n" + p79 + "\r\n" + q79 + "\r\nb\n", 82).records,
            (std::vector<std::string>{"a", p79, q79, "b"}));
}

TEST(RecordReaderCutTest, MarksLinesOver80BytesOnly) {
  Read read = read_all("a\n" + k80 + "\r\n" + k80 + "y\n" + k80 + "\ryy\nb", 7);
  EXPECT_EQ(read.cut, (std::vector<bool>{false, false, true, false, false, false}));
}

TEST(RecordReaderTest, LeavesTheRecordAsItWasAtTheEnd) {
  tests::MemoryBytes source("a\n");
  RecordReader reader(source);
  Record record;
  bool cut = false;
  ASSERT_EQ(reader.next(record, &cut), RecordRead::kRecord);
  EXPECT_EQ(reader.next(record, &cut), RecordRead::kEnd);
  EXPECT_EQ(trimmed(record), "a");
}

// The encoding check sees the blocks only when its look is taken; the
// records are the same either way.
TEST(RecordReaderTest, ShowsTheBlocksToTheEncodingCheckOnlyWhenItsLookIsTaken) {
  const std::string bytes = "\xEF\xBB\xBFK1,a\nK2,b\n";
  for (Look look : {Look::kTaken, Look::kSkipped, Look::kTaken}) {
    tests::MemoryBytes source(bytes);
    RecordReader reader(source);
    reader.restart(look);
    Record record;
    bool cut = false;
    ASSERT_EQ(reader.next(record, &cut), RecordRead::kRecord);
    EXPECT_EQ(trimmed(record), "\xEF\xBB\xBFK1,a");
    EXPECT_EQ(reader.encoding(), look == Look::kTaken ? Encoding::kUtf8Mark : Encoding::kNoFinding);
  }
}

class FailingBytes final : public ByteSource {
 public:
  long read(char* out, std::size_t) override {
    if (calls_++ > 0) return -1;
    out[0] = 'a';
    return 1;
  }

 private:
  int calls_ = 0;
};

TEST(RecordReaderTest, ReportsAFailedReadInsteadOfAShortRecord) {
  FailingBytes source;
  RecordReader reader(source);
  Record record;
  record.fill('#');
  bool cut = false;
  EXPECT_EQ(reader.next(record, &cut), RecordRead::kFailed);
  EXPECT_EQ(record[0], '#');
}

}  // namespace
}  // namespace zarvek

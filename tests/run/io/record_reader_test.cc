#include "run/io/record_reader.h"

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
  testing::MemoryBytes source(bytes, chunk);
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

class RecordReaderTest : public ::testing::TestWithParam<LinesCase> {};

// Every case is read whole and in reads of 1 to 3 bytes, so that a CR LF
// split across two reads is still one line end.
TEST_P(RecordReaderTest, GivesOneRecordPerLine) {
  for (std::size_t chunk : {std::size_t{1 << 20}, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
    EXPECT_EQ(read_all(GetParam().bytes, chunk).records, GetParam().records) << "chunk " << chunk;
  }
}

const std::string k80(80, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, RecordReaderTest,
    ::testing::Values(
        LinesCase{"lf", "a,1\nb,2\n", {"a,1", "b,2"}},
        LinesCase{"crlf", "a,1\r\nb,2\r\n", {"a,1", "b,2"}},
        LinesCase{"cr", "a,1\rb,2\r", {"a,1", "b,2"}},
        LinesCase{"last_line_without_end", "a\nb", {"a", "b"}},
        LinesCase{"empty_lines", "a\n\n\r\n\rb\n", {"a", "", "", "", "b"}},
        LinesCase{"trailing_empty_line", "a\r\n\r\n", {"a", ""}},
        LinesCase{"eof_byte_after_last_line", "a\r\n\x1a", {"a", "\x1a"}},
        LinesCase{"empty_file", "", {}},
        LinesCase{"data_bytes",
                  std::string("\0\t\x81\x40,\"", 6) + "\n",
                  {std::string("\0\t\x81\x40,\"", 6)}},
        LinesCase{"bom_is_data",
                  "\xef\xbb\xbf"
                  "a\n",
                  {"\xef\xbb\xbf"
                   "a"}},
        LinesCase{"long_line_rest_dropped", k80 + "yyyyy\nb\n", {k80, "b"}},
        LinesCase{"exactly_80_then_crlf", k80 + "\r\nb\r\n", {k80, "b"}},
        LinesCase{"cr_after_byte_80_ends_the_line", k80 + "\rzz\nb\n", {k80, "zz", "b"}},
        LinesCase{"cr_after_100_bytes", k80 + std::string(20, 'y') + "\rb\r", {k80, "b"}},
        LinesCase{"cr_cr_lf_after_80_bytes", k80 + "\r\r\nb\n", {k80, "", "b"}},
        // Cut at 80 bytes, a lead byte goes with its trail
        // byte; pairs count from the line's start.
        LinesCase{"cut_drops_a_lone_lead_byte",
                  std::string(79, 'x') + "\x82\xa0z\n",
                  {std::string(79, 'x')}},
        LinesCase{"cut_keeps_a_whole_pair",
                  std::string(78, 'x') + "\x82\xa0\x82\xa0\n",
                  {std::string(78, 'x') + "\x82\xa0"}},
        LinesCase{"cut_counts_pairs_from_the_start",
                  "\x81" + std::string(80, '\x81') + "\n",
                  {std::string(80, '\x81')}},
        LinesCase{"long_last_line_without_end", k80 + "yyy", {k80}},
        // Read whole, these lines stand in a block with 80
        // bytes or more behind their start.
        LinesCase{"line_ends_at_byte_80",
                  std::string(79, 'p') + "\r\n" + std::string(79, 'q') + "\rz\n" +
                      std::string(40, 'r') + "\n" + k80 + "\n" + k80 + "yy\nend\n",
                  {std::string(79, 'p'), std::string(79, 'q'), "z", std::string(40, 'r'), k80, k80,
                   "end"}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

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
  testing::MemoryBytes source("a\n");
  RecordReader reader(source);
  Record record;
  bool cut = false;
  ASSERT_EQ(reader.next(record, &cut), RecordRead::kRecord);
  EXPECT_EQ(reader.next(record, &cut), RecordRead::kEnd);
  EXPECT_EQ(trimmed(record), "a");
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

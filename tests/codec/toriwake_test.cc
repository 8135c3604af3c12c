#include "codec/toriwake.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/fixed_text.h"
#include "support/sjis.h"

namespace zarvek {
namespace {

using tests::record_of;
using tests::sjis;

// The bytes that bounds mark in record.
std::string field_text(const Record& record, const FieldBounds& bounds) {
  return std::string(record.data() + bounds.start, bounds.length);
}

struct SplitCase {
  const char* name;
  std::string record;
  std::int32_t m;
  std::vector<std::string> fields;  // fields 1 to 6 without their trailing blanks
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class ToriwakeTest : public testing::TestWithParam<SplitCase> {};

TEST_P(ToriwakeTest, SplitsAtEveryComma) {
  const SplitCase& c = GetParam();
  const Record record = record_of(c.record);
  RecordFields fields;
  fields.fill(FieldBounds{7, 9});  // bounds of no field of this record
  std::int32_t m = -1;
  bool cut = false;
  toriwake(m, record, fields, &cut);
  EXPECT_EQ(m, c.m);
  for (std::size_t f = 0; f < fields.size(); ++f) {
    std::string expected = f < c.fields.size() ? c.fields[f] : "";
    EXPECT_EQ(field_text(record, fields[f]), expected) << "field " << f + 1;
  }
}

const SplitCase kSplits[] = {
    {.name = "three", .record = "a,b,c", .m = 4, .fields = {"a", "b", "c"}},
    {.name = "empty_key", .record = ",b", .m = 3, .fields = {"", "b"}},
    {.name = "trailing_comma", .record = "a,b,", .m = 4, .fields = {"a", "b", ""}},
    {.name = "two_trailing_commas", .record = "a,,", .m = 4, .fields = {"a", "", ""}},
    {.name = "comma_alone", .record = ",", .m = 3, .fields = {"", ""}},
    {.name = "empty_line", .record = "", .m = 2, .fields = {""}},
    {.name = "blank_line", .record = "        ", .m = 2, .fields = {""}},
    {.name = "blanks_kept_before_and_inside",
     .record = " a , b c ",
     .m = 3,
     .fields = {" a", " b c"}},
    {.name = "blank_field_is_empty", .record = "a,   ,c", .m = 4, .fields = {"a", "", "c"}},
    {.name = "shift_jis",
     .record = sjis("27101C,北野, 13"),
     .m = 4,
     .fields = {"27101C", sjis("北野"), " 13"}},
    {.name = "full_width_comma_is_text", .record = sjis("a，b"), .m = 2, .fields = {sjis("a，b")}},
    {.name = "five_commas",
     .record = "1,2,3,4,5,6",
     .m = 7,
     .fields = {"1", "2", "3", "4", "5", "6"}},
    {.name = "tab_and_nul_are_data",
     .record = std::string("\t\0x", 3),
     .m = 2,
     .fields = {std::string("\t\0x", 3)}},
    // Beyond the limits: fields after the sixth dropped, long fields cut.
    {.name = "seventh_field_dropped",
     .record = "1,2,3,4,5,6,7",
     .m = 7,
     .fields = {"1", "2", "3", "4", "5", "6"}},
    {.name = "all_commas",
     .record = std::string(80, ','),
     .m = 7,
     .fields = {"", "", "", "", "", ""}},
    {.name = "field_over_40",
     .record = std::string(45, 'x') + ",y",
     .m = 3,
     .fields = {std::string(40, 'x'), "y"}},
    {.name = "last_field_over_40",
     .record = "y," + std::string(45, 'x'),
     .m = 3,
     .fields = {"y", std::string(40, 'x')}},
    {.name = "long_field_then_short_ones",
     .record = std::string(70, 'x') + ",a,bc",
     .m = 4,
     .fields = {std::string(40, 'x'), "a", "bc"}},
    {.name = "sixth_field_cut_at_its_comma",
     .record = "1,2,3,4,5,six,7",
     .m = 7,
     .fields = {"1", "2", "3", "4", "5", "six"}},
    // The cut comes first, then the trailing blanks of what it kept go.
    {.name = "cut_then_trailing_blanks_left_out",
     .record = std::string(37, 'x') + std::string(6, ' ') + "z,y",
     .m = 3,
     .fields = {std::string(37, 'x'), "y"}},
    {.name = "whole_record_one_field",
     .record = std::string(80, 'z'),
     .m = 2,
     .fields = {std::string(40, 'z')}},
    // A cut splits no double-byte character: a lead byte at byte 40 goes
    // and leaves a blank; pairs count from the field's start.
    // Fault: a field cut at 40 bytes after a lead byte, a lone lead byte kept (mended in b2c6294).
    {.name = "cut_drops_a_lone_lead_byte",
     .record = "k,x" + sjis("全角文字が二十字を超えるのでここで切れます"),
     .m = 3,
     .fields = {"k", "x" + sjis("全角文字が二十字を超えるのでここで切れ")}},
    {.name = "cut_keeps_a_whole_pair",
     .record = "k," + sjis("全角文字が二十字を超えるのでここで切れます"),
     .m = 3,
     .fields = {"k", sjis("全角文字が二十字を超えるのでここで切れま")}},
    {.name = "cut_counts_pairs_from_the_field_start",
     .record = "\x81," + std::string(41, '\x81'),
     .m = 3,
     .fields = {"\x81", std::string(40, '\x81')}},
    // The user-defined characters, 0xF0 to 0xFC, that schools use for rare
    // kanji in names.
    {.name = "cut_drops_a_lone_user_defined_lead_byte",
     .record = "k," + std::string(37, 'x') + "\xf0\x40\xfc\x9f",
     .m = 3,
     .fields = {"k", std::string(37, 'x') + "\xf0\x40"}},
};

INSTANTIATE_TEST_SUITE_P(Records, ToriwakeTest, testing::ValuesIn(kSplits),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ToriwakeTest, TellsWhenBytesAreDropped) {
  struct Case {
    std::string record;
    bool cut;
  };
  const Case cases[] = {
      {.record = "a,b,c", .cut = false},
      {.record = "1,2,3,4,5,6", .cut = false},
      {.record = "1,2,3,4,5,", .cut = false},  // six fields, the last empty
      {.record = "1,2,3,4,5,6,", .cut = true},
      {.record = "1,2,3,4,5,6,7", .cut = true},
      {.record = std::string(40, 'x') + ",y", .cut = false},
      {.record = std::string(41, 'x') + ",y", .cut = true},
      {.record = "y," + std::string(41, 'x'), .cut = true},
      {.record = std::string(80, ','), .cut = true},
      {.record = "", .cut = false},
  };
  for (const Case& c : cases) {
    RecordFields fields;
    std::int32_t m = 0;
    bool cut = !c.cut;
    toriwake(m, record_of(c.record), fields, &cut);
    EXPECT_EQ(cut, c.cut) << c.record;
  }
}

// Loading splits every record into bounds that held the record before
// it: a shorter record leaves none of the longer one's fields behind.
TEST(ToriwakeTest, FieldsBeyondTheRecordsOwnAreEmpty) {
  RecordFields fields;
  std::int32_t m = 0;
  bool cut = true;
  toriwake(m, record_of("K1,b,,d,e,f,g"), fields, &cut);
  EXPECT_EQ(m, 7);
  EXPECT_TRUE(cut);
  const Record shorter = record_of("K2,x");
  toriwake(m, shorter, fields, &cut);
  EXPECT_EQ(m, 3);
  EXPECT_FALSE(cut);
  const char* const expected[] = {"K2", "x", "", "", "", ""};
  for (std::size_t f = 0; f < fields.size(); ++f) {
    EXPECT_EQ(field_text(shorter, fields[f]), expected[f]) << "field " << f + 1;
  }
}

}  // namespace
}  // namespace zarvek

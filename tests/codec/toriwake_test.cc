#include "codec/toriwake.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/sjis.h"

namespace zarvek {
namespace {

using testing::sjis;

Record record_of(const std::string& bytes) {
  Record record;
  record.fill(' ');
  for (std::size_t i = 0; i < bytes.size() && i < record.size(); ++i) record[i] = bytes[i];
  return record;
}

std::string slot_text(const Field& field) { return std::string(field.data(), field.size()); }

std::string padded(const std::string& bytes) { return bytes + std::string(40 - bytes.size(), ' '); }

struct SplitCase {
  const char* name;
  std::string record;
  std::int32_t m;
  std::vector<std::string> fields;  // slots 1 to 6 without their padding
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class ToriwakeTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ToriwakeTest, SplitsAtEveryComma) {
  const SplitCase& c = GetParam();
  FieldSlots slots;
  for (Field& slot : slots) slot.fill('#');  // slots 7 to 11 are not touched
  std::int32_t m = -1;
  bool cut = false;
  toriwake(m, record_of(c.record), slots, &cut);
  EXPECT_EQ(m, c.m);
  for (std::size_t f = 0; f < 6; ++f) {
    std::string expected = f < c.fields.size() ? c.fields[f] : "";
    EXPECT_EQ(slot_text(slots[f]), padded(expected)) << "slot " << f + 1;
  }
  for (std::size_t f = 6; f < slots.size(); ++f)
    EXPECT_EQ(slot_text(slots[f]), std::string(40, '#'));
}

INSTANTIATE_TEST_SUITE_P(
    Records, ToriwakeTest,
    ::testing::Values(
        SplitCase{"three", "a,b,c", 4, {"a", "b", "c"}}, SplitCase{"empty_key", ",b", 3, {"", "b"}},
        SplitCase{"trailing_comma", "a,b,", 4, {"a", "b", ""}},
        SplitCase{"empty_line", "", 2, {""}}, SplitCase{"blank_line", "        ", 2, {""}},
        SplitCase{"blanks_kept_before_and_inside", " a , b c ", 3, {" a ", " b c"}},
        SplitCase{"shift_jis", sjis("27101C,北野, 13"), 4, {"27101C", sjis("北野"), " 13"}},
        SplitCase{"full_width_comma_is_text", sjis("a，b"), 2, {sjis("a，b")}},
        SplitCase{"five_commas", "1,2,3,4,5,6", 7, {"1", "2", "3", "4", "5", "6"}},
        SplitCase{"tab_and_nul_are_data", std::string("\t\0x", 3), 2, {std::string("\t\0x", 3)}},
        // Beyond the limits: fields after the sixth dropped, long fields cut.
        SplitCase{"seventh_field_dropped", "1,2,3,4,5,6,7", 7, {"1", "2", "3", "4", "5", "6"}},
        SplitCase{"all_commas", std::string(80, ','), 7, {"", "", "", "", "", ""}},
        SplitCase{"field_over_40", std::string(45, 'x') + ",y", 3, {std::string(40, 'x'), "y"}},
        SplitCase{
            "last_field_over_40", "y," + std::string(45, 'x'), 3, {"y", std::string(40, 'x')}},
        SplitCase{"long_field_then_short_ones",
                  std::string(70, 'x') + ",a,bc",
                  4,
                  {std::string(40, 'x'), "a", "bc"}},
        SplitCase{
            "sixth_field_cut_at_its_comma", "1,2,3,4,5,six,7", 7, {"1", "2", "3", "4", "5", "six"}},
        SplitCase{"whole_record_one_field", std::string(80, 'z'), 2, {std::string(40, 'z')}},
        // A cut splits no double-byte character: a lead byte at byte 40 goes
        // and leaves a blank; pairs count from the field's start.
        SplitCase{"cut_drops_a_lone_lead_byte",
                  "k,x" + sjis("全角文字が二十字を超えるのでここで切れます"),
                  3,
                  {"k", "x" + sjis("全角文字が二十字を超えるのでここで切れ")}},
        SplitCase{"cut_keeps_a_whole_pair",
                  "k," + sjis("全角文字が二十字を超えるのでここで切れます"),
                  3,
                  {"k", sjis("全角文字が二十字を超えるのでここで切れま")}},
        SplitCase{"cut_counts_pairs_from_the_field_start",
                  "\x81," + std::string(41, '\x81'),
                  3,
                  {"\x81", std::string(40, '\x81')}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(ToriwakeTest, TellsWhenBytesAreDropped) {
  struct Case {
    std::string record;
    bool cut;
  };
  const Case cases[] = {
      {"a,b,c", false},
      {"1,2,3,4,5,6", false},
      {"1,2,3,4,5,", false},  // six fields, the last empty
      {"1,2,3,4,5,6,", true},
      {"1,2,3,4,5,6,7", true},
      {std::string(40, 'x') + ",y", false},
      {std::string(41, 'x') + ",y", true},
      {"y," + std::string(41, 'x'), true},
      {std::string(80, ','), true},
      {"", false},
  };
  for (const Case& c : cases) {
    FieldSlots slots;
    std::int32_t m = 0;
    bool cut = !c.cut;
    toriwake(m, record_of(c.record), slots, &cut);
    EXPECT_EQ(cut, c.cut) << c.record;
  }
}

// Loading splits each record straight into a row of its table; a row of
// data set B's table holds just the six fields.
TEST(ToriwakeTest, SplitsIntoARowOfSix) {
  std::array<Field, kFieldsPerRecord> row;
  for (Field& slot : row) slot.fill('#');
  std::int32_t m = 0;
  bool cut = true;
  toriwake(m, record_of("K1,b,,d,e,f,g"), row, &cut);
  EXPECT_EQ(m, 7);
  EXPECT_TRUE(cut);
  const char* const expected[] = {"K1", "b", "", "d", "e", "f"};
  for (std::size_t f = 0; f < row.size(); ++f) {
    EXPECT_EQ(slot_text(row[f]), padded(expected[f])) << "slot " << f + 1;
  }
}

}  // namespace
}  // namespace zarvek

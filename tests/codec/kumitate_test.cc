#include "codec/kumitate.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/sjis.h"

namespace zarvek {
namespace {

using testing::sjis;

struct JoinCase {
  const char* name;
  std::vector<std::string> fields;
  std::int32_t n;
  std::int32_t k;
  std::string line;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class KumitateTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(KumitateTest, JoinsTrimmedFieldsEachWithItsComma) {
  const JoinCase& c = GetParam();
  FieldSlots slots;
  for (std::size_t f = 0; f < slots.size(); ++f) {
    set_text(slots[f], f < c.fields.size() ? c.fields[f] : std::string(40, 'X'));
  }
  LineBuffer line;
  line.fill('#');
  std::int32_t len = -1;
  kumitate(c.n, len, c.k, slots, line);
  EXPECT_EQ(len, static_cast<std::int32_t>(c.line.size()));
  ASSERT_GE(len, 0);
  EXPECT_EQ(std::string(line.data(), len), c.line);
  EXPECT_EQ(std::string(line.data() + len, line.size() - len), std::string(line.size() - len, ' '));
}

const std::string k40a(40, 'a');
const std::string k40b(40, 'b');
const std::string k40c(40, 'c');

INSTANTIATE_TEST_SUITE_P(
    Lines, KumitateTest,
    ::testing::Values(
        JoinCase{"three", {"a", "b", "c"}, 3, 0, "a,b,c,"},
        JoinCase{"empty_first_field", {"", "x"}, 2, 0, ",x,"},
        JoinCase{"gap_commas", {"27101C", " 13"}, 2, 4, "27101C,,, 13,"},
        JoinCase{"k1_no_gap", {"a", "b"}, 2, 1, "a,b,"},
        JoinCase{"k2_no_gap", {"a", "b"}, 2, 2, "a,b,"},
        JoinCase{"k_negative_no_gap", {"a", "b"}, 2, -3, "a,b,"},
        JoinCase{"gap_after_key_alone", {"K3"}, 1, 3, "K3,,"},
        JoinCase{"gaps_never_more_than_five", {"K3", "x"}, 2, 9, "K3,,,,,,x,"},
        JoinCase{"none", {}, 0, 0, ""}, JoinCase{"full_field_whole", {k40a}, 1, 0, k40a + ","},
        JoinCase{"shift_jis_trimmed", {sjis("北野")}, 1, 0, sjis("北野") + ","},
        JoinCase{"inner_and_leading_blanks_kept", {" a b ", "c"}, 2, 0, " a b,c,"},
        JoinCase{
            "longer_than_a_record", {k40a, k40b, k40c}, 3, 0, k40a + "," + k40b + "," + k40c + ","},
        JoinCase{"eleven_full_fields",
                 {k40a, k40a, k40a, k40a, k40a, k40a, k40a, k40a, k40a, k40a, k40a},
                 11,
                 0,
                 [] {
                   std::string line;
                   for (int i = 0; i < 11; ++i) line += std::string(40, 'a') + ",";
                   return line;
                 }()}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

// A row of data set B's table holds six fields: a count beyond them takes
// the six, as the unmatched lines of a six-field B do with its gap commas.
TEST(KumitateTest, ReadsNoFieldBeyondTheRun) {
  std::array<Field, kFieldsPerRecord> row;
  for (std::size_t f = 0; f < row.size(); ++f) set_text(row[f], std::string(1, 'a' + f));
  LineBuffer line;
  std::int32_t len = -1;
  kumitate(kFieldsPerRecord + 1, len, 7, row, line);
  EXPECT_EQ(std::string(line.data(), len), "a,,,,,,b,c,d,e,f,");
}

}  // namespace
}  // namespace zarvek

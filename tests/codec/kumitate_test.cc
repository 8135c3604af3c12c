/*
 * Checks that kumitate joins the first n fields of a LineFields array into a LineBuffer, each
 * followed by a comma, gives the joined length through len and leaves blanks after it. Each
 * AssemblyCase holds the fields, n, k and the expected line. The parameterised test fills unused
 * slots with runs of X and the buffer with '#', so a read beyond n fields or an unwritten byte
 * shows in the comparison. The cases also expect k to add commas after the first field, and fields
 * cut at 40 bytes.
 */
#include "codec/kumitate.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/sjis.h"

namespace zarvek {
namespace {

using tests::sjis;

// One table row: name labels the test, fields fill the leading slots, and line is the whole
// expected text up to len.
struct AssemblyCase {
  const char* name;
  std::vector<std::string> fields;
  std::int32_t n;
  std::int32_t k;
  std::string line;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const AssemblyCase& c, std::ostream* os) { *os << c.name; }

class KumitateTest : public testing::TestWithParam<AssemblyCase> {};

// Stands in the fields that a case leaves out: a line that shows it read
// beyond its n fields.
const std::string kUnread(40, 'X');

TEST_P(KumitateTest, JoinsFieldsEachWithItsComma) {
  const AssemblyCase& c = GetParam();
  LineFields fields;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    fields[f] = f < c.fields.size() ? c.fields[f] : kUnread;
  }
  LineBuffer line;
  line.fill('#');
  std::int32_t len = -1;
  kumitate(c.n, len, c.k, fields, line);
  EXPECT_EQ(len, static_cast<std::int32_t>(c.line.size()));
  // Guards the two string builds below, which would read past the buffer with a negative len.
  ASSERT_GE(len, 0);
  EXPECT_EQ(std::string(line.data(), len), c.line);
  // Every byte after len must be a blank, so the '#' fill shows any byte the call left unwritten.
  EXPECT_EQ(std::string(line.data() + len, line.size() - len), std::string(line.size() - len, ' '));
}

const std::string k40a(40, 'a');
const std::string k40b(40, 'b');
const std::string k40c(40, 'c');

// The gap cases expect k - 2 extra commas after the first field's comma, none when k is 2 or
// below, and five at most: k 4 gives 27101C,,, 13, and k 9 gives five.
const AssemblyCase kJoins[] = {
    {.name = "three", .fields = {"a", "b", "c"}, .n = 3, .k = 0, .line = "a,b,c,"},
    {.name = "empty_first_field", .fields = {"", "x"}, .n = 2, .k = 0, .line = ",x,"},
    {.name = "gap_commas", .fields = {"27101C", " 13"}, .n = 2, .k = 4, .line = "27101C,,, 13,"},
    {.name = "k1_no_gap", .fields = {"a", "b"}, .n = 2, .k = 1, .line = "a,b,"},
    {.name = "k2_no_gap", .fields = {"a", "b"}, .n = 2, .k = 2, .line = "a,b,"},
    {.name = "k_negative_no_gap", .fields = {"a", "b"}, .n = 2, .k = -3, .line = "a,b,"},
    {.name = "gap_after_key_alone", .fields = {"K3"}, .n = 1, .k = 3, .line = "K3,,"},
    {.name = "gaps_never_more_than_five",
     .fields = {"K3", "x"},
     .n = 2,
     .k = 9,
     .line = "K3,,,,,,x,"},
    {.name = "none", .fields = {}, .n = 0, .k = 0, .line = ""},
    {.name = "full_field_whole", .fields = {k40a}, .n = 1, .k = 0, .line = k40a + ","},
    {.name = "shift_jis_bytes",
     .fields = {sjis("北野")},
     .n = 1,
     .k = 0,
     .line = sjis("北野") + ","},
    {.name = "inner_and_leading_blanks_kept",
     .fields = {" a b", "c"},
     .n = 2,
     .k = 0,
     .line = " a b,c,"},
    // A field holds at most 40 bytes: the line never outgrows its buffer.
    {.name = "no_byte_beyond_the_40th",
     .fields = {k40a + "zz", "c"},
     .n = 2,
     .k = 0,
     .line = k40a + ",c,"},
    {.name = "longer_than_a_record",
     .fields = {k40a, k40b, k40c},
     .n = 3,
     .k = 0,
     .line = k40a + "," + k40b + "," + k40c + ","},
    {.name = "eleven_full_fields",
     .fields = {k40a, k40a, k40a, k40a, k40a, k40a, k40a, k40a, k40a, k40a, k40a},
     .n = 11,
     .k = 0,
     .line =
         [] {
           std::string line;
           for (int i = 0; i < 11; ++i) line += std::string(40, 'a') + ",";
           return line;
         }()},
};

// Each instance is named after its case, so the names must be unique and valid test names.
INSTANTIATE_TEST_SUITE_P(Lines, KumitateTest, testing::ValuesIn(kJoins),
                         [](const testing::TestParamInfo<AssemblyCase>& info) {
                           return std::string(info.param.name);
                         });

// A line holds eleven fields at the most: a count beyond them takes the
// eleven.
TEST(KumitateTest, ReadsNoFieldBeyondTheEleventh) {
  const std::string names = "abcdefghijk";
  LineFields fields;
  for (std::size_t f = 0; f < fields.size(); ++f) fields[f] = std::string_view(&names[f], 1);
  LineBuffer line;
  std::int32_t len = -1;
  // k 7 gives five gap commas after a, as the k - 2 rule of the table cases does.
  kumitate(kSlotCount + 1, len, 7, fields, line);
  EXPECT_EQ(std::string(line.data(), len), "a,,,,,,b,c,d,e,f,g,h,i,j,k,");
}

}  // namespace
}  // namespace zarvek

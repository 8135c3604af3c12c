#include "match/near_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "codec/toriwake.h"
#include "match/matching.h"
#include "match/normal_key.h"
#include "match/tables.h"
#include "support/reference/join.h"
#include "support/sjis.h"

namespace zarvek {
namespace {

using tests::sjis;

// A key and its normalised form, as bytes.
struct NormalCase {
  const char* name;
  std::string key;
  std::string normal;
};

void PrintTo(const NormalCase& c, std::ostream* os) { *os << c.name; }

const NormalCase kNormalCases[] = {
    {.name = "FullWidthDigitsAndCapitals", .key = sjis("２７１０１Ｃ"), .normal = "27101C"},
    // The ends of each full-width range, and the codes just outside them,
    // which stay pairs.
    {.name = "FullWidthRangeEnds", .key = sjis("Ｘ０９ＡＺａｚ"), .normal = "X09AZAZ"},
    {.name = "BesideTheFullWidthRanges",
     .key = "X\x82\x4E\x82\x59\x82\x5F\x82\x7A\x82\x80\x82\x9B",
     .normal = "X\x82\x4E\x82\x59\x82\x5F\x82\x7A\x82\x80\x82\x9B"},
    {.name = "FullWidthSmallLettersFold", .key = sjis("２７１０１ｃ"), .normal = "27101C"},
    {.name = "SmallLettersFold", .key = "27101c", .normal = "27101C"},
    // The ends of the range of small letters, and the bytes just outside it.
    {.name = "SmallLetterRangeEnds", .key = "az`{", .normal = "AZ`{"},
    {.name = "LeadingBlank", .key = " 27101C", .normal = "27101C"},
    {.name = "LeadingFullWidthBlank", .key = sjis("　27101C"), .normal = "27101C"},
    {.name = "BlanksOfBothWidthsAround", .key = sjis(" 　 27101C　 　"), .normal = "27101C"},
    {.name = "BlanksInsideStay", .key = sjis("27 10　1C"), .normal = sjis("27 10　1C")},
    {.name = "LeadingZeroOfDigits", .key = "027101", .normal = "27101"},
    {.name = "FullWidthLeadingZeros", .key = sjis("　００２７"), .normal = "27"},
    {.name = "LeadingZeroOfTwoDigits", .key = "05", .normal = "5"},
    {.name = "ZerosAlone", .key = "000", .normal = "0"},
    {.name = "ZeroAlone", .key = "0", .normal = "0"},
    {.name = "ZerosBeforeALetterStay", .key = "027101C", .normal = "027101C"},
    {.name = "BlanksAlone", .key = sjis(" 　"), .normal = ""},
    {.name = "Empty", .key = "", .normal = ""},
    // Second bytes of 0x41 to 0x7A are no letters: ア and ヂ differ in
    // 0x41 and 0x61.
    {.name = "SecondBytesDoNotFold", .key = sjis("アヂ北野"), .normal = sjis("アヂ北野")},
    {.name = "HalfWidthKanaStay", .key = sjis("ｱｲ"), .normal = sjis("ｱｲ")},
    // 0x83 0x81 is one character, so the 0x40 after it is "@", no half of
    // a full-width blank; 0x82 0x82 is "ｂ", so the 0x60 after it is "`",
    // no half of "Ａ".
    {.name = "PairsFromTheKeysStart", .key = "\x83\x81\x40", .normal = "\x83\x81@"},
    {.name = "FullWidthLetterThenAByte", .key = "\x82\x82\x60", .normal = "B`"},
    {.name = "LoneLeadByteAtTheEnd", .key = "a\x82", .normal = "A\x82"},
    // A key is a field, so no longer than one: the normal form holds no more.
    {.name = "CutAtAFieldsLength", .key = std::string(41, 'a'), .normal = std::string(40, 'A')},
};

class NormalisedKeys : public testing::TestWithParam<NormalCase> {};

TEST_P(NormalisedKeys, DropOnlyHowTheKeyWasTyped) {
  const NormalCase& c = GetParam();
  NormalKey key;
  normalise_key(c.key, &key);
  EXPECT_EQ(std::string(key.view()), c.normal);
}

INSTANTIATE_TEST_SUITE_P(NearKeysTest, NormalisedKeys, testing::ValuesIn(kNormalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every key against the reference's reading of the rules: normalise_key
// gives the reference's normal form, and the tell says whether that form
// differs from the key. The keys are the cases above, and characters of
// every range of code page 932 at every offset of a key, behind single
// bytes, pairs or half-width single bytes (0xA0 to 0xDF). Trail bytes 0x61
// to 0x7A and 0x82 are no small letters and no leads; 0xA0 to 0xDF are
// single bytes, so the byte after one is a character of its own; 0x9F is
// the last lead byte below them. Each key is the first field of a record,
// as in a table.
TEST(NearKeysTest, NormalFormAndTellMatchTheReferenceOnGeneratedKeys) {
  const auto check = [](const std::string& key) {
    Row row;
    set_text(&row.record, key + ",x,y");
    bool cut = false;
    toriwake(row.boundary_count, row.record, row.fields, &cut);
    const std::string field(row.field(0));
    const std::string expected = reference::normalised_key(field);
    NormalKey normal;
    normalise_key(field, &normal);
    EXPECT_EQ(std::string(normal.view()), expected) << testing::PrintToString(field);
    EXPECT_EQ(normalising_changes(field), expected != field) << testing::PrintToString(field);
  };
  for (const NormalCase& c : kNormalCases) check(c.key);

  const std::string characters[] = {
      "A",        "a",        "z",        "{",        "`",        "0",        "9",
      " ",        "\xA1",     "\xB1",     "\xDF",     "\x80",     "\xA0",     "\xFD",
      "\x83\x61", "\x83\x7A", "\x83\x82", "\x82\x82", "\x82\x60", "\x82\x4F", "\x82\x9F",
      "\x81\x40", "\x96\x6B", "\xE0\x61", "\xFC\x82", "\x9F\x83", "\x82",
  };
  const std::string befores[] = {"", "K", "KK", "\xB1", "\x96\x6B", "\x83\x82", "\x81\x40"};
  const std::string afters[] = {"", "K", "a", " ", "\x82\x60", "\xB1"};
  // Runs of single characters that stay, ASCII or half-width, put the
  // character at every offset of a key.
  for (char filler : {'K', '\xB1'}) {
    for (std::size_t run = 0; run + 1 < kFieldBytes; ++run) {
      for (const std::string& before : befores) {
        for (const std::string& c : characters) {
          for (const std::string& after : afters) {
            std::string key = before + std::string(run, filler) + c + after;
            if (key.size() > kFieldBytes) continue;
            check(key);
            check(c + key);
            check(std::string(run, '0') + c);
          }
        }
      }
    }
  }
}

RecordTable no;
RecordTable no2;
Pairing pairing;
KeyIndex index;

// Fills table with one record for each key, the key and one more field.
LoadReport table_of(const std::vector<std::string>& keys, RecordTable* table) {
  LoadReport report;
  for (const std::string& key : keys) {
    Row& row = (*table)[report.count++];
    set_text(&row.record, key + ",1");
    bool cut = false;
    toriwake(row.boundary_count, row.record, row.fields, &cut);
  }
  return report;
}

NearKeys join_and_search(const std::vector<std::string>& a_keys,
                         const std::vector<std::string>& b_keys) {
  const LoadReport a = table_of(a_keys, &no);
  const LoadReport b = table_of(b_keys, &no2);
  match(no, a, no2, b, pairing, index);
  return find_near_keys(no, a, no2, b, pairing, index);
}

// The second search's index is smaller than the first's: whatever the
// first left in its storage must not count in the second.
TEST(NearKeysTest, ASearchMeetsNothingThatAnEarlierOneLeft) {
  std::vector<std::string> small_keys;
  std::vector<std::string> capital_keys;
  for (int n = 1; n <= 32; ++n) {
    small_keys.push_back("k" + std::to_string(n));
    capital_keys.push_back("K" + std::to_string(n));
  }
  EXPECT_EQ(join_and_search({"Z"}, small_keys).count, 0);
  EXPECT_EQ(join_and_search(capital_keys, {"x"}).count, 0);
  // And the same keys found where they are near.
  const NearKeys near = join_and_search(capital_keys, small_keys);
  EXPECT_EQ(near.count, 32);
  EXPECT_EQ(near.first, 1);
}

}  // namespace
}  // namespace zarvek

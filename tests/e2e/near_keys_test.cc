// Keys that differ only in how they were typed: the join still pairs them
// byte for byte, and after the unmatched count the console says how many
// records of A have such a key and which is the first.
#include <gtest/gtest.h>

#include "data_sets.h"

namespace zarvek::tests {
namespace {

// A of two records and B of two, the first key of B typed otherwise than
// A's first key.
JoinCase first_key_of_b_typed(const char* name, const char* key) {
  return {.name = name,
          .a = "27101C,北野\n27116A,茨木\n",
          .b = std::string(key) + ",12\n27116A,15\n",
          .count_a = 2,
          .count_b = 2,
          .labels = "A1,A2,B2, ",
          .joined = {"27101C,北野,,", "27116A,茨木,15,"},
          .unmatched_labels = "B1,,B2, ",
          .unmatched = {std::string(key) + ",,12,"},
          .near_keys = 1,
          .first_near_key = 1};
}

// A of one record and B of one, A's key typed otherwise than B's: nothing
// else of A can make the check look at B's key.
JoinCase only_key_of_a_typed(const char* name, const char* key_a, const char* key_b) {
  return {.name = name,
          .a = std::string(key_a) + ",x\n",
          .b = std::string(key_b) + ",1\n",
          .count_a = 1,
          .count_b = 1,
          .labels = "A1,A2,B2, ",
          .joined = {std::string(key_a) + ",x,,"},
          .unmatched_labels = "B1,,B2, ",
          .unmatched = {std::string(key_b) + ",,1,"},
          .near_keys = 1,
          .first_near_key = 1};
}

// The case with its texts taken as the bytes they stand for.
JoinCase as_bytes(JoinCase c) {
  c.as_bytes = true;
  return c;
}

const JoinCase kNearKeys[] = {
    first_key_of_b_typed("FullWidthDigitsAndLetters", "２７１０１Ｃ"),
    first_key_of_b_typed("LeadingBlank", " 27101C"),
    first_key_of_b_typed("LeadingFullWidthBlank", "　27101C"),
    first_key_of_b_typed("LetterCase", "27101c"),
    only_key_of_a_typed("FullWidthKeyOfAAlone", "２７１０１Ｃ", "27101C"),
    only_key_of_a_typed("TrailingFullWidthBlankOfAAlone", "27101C　", "27101C"),
    // A key of one full-width character: its two bytes decide how it ends.
    only_key_of_a_typed("OneFullWidthDigitOfAAlone", "１", "1"),
    only_key_of_a_typed("SmallLetterZ", "27101z", "27101Z"),
    // Excel read B's codes as numbers and saved them without the zero.
    {.name = "LeadingZeroLost",
     .a = "027101,北野\n027116,茨木\n",
     .b = "27101,12\n027116,15\n",
     .count_a = 2,
     .count_b = 2,
     .labels = "A1,A2,B2, ",
     .joined = {"027101,北野,,", "027116,茨木,15,"},
     .unmatched_labels = "B1,,B2, ",
     .unmatched = {"27101,,12,"},
     .near_keys = 1,
     .first_near_key = 1},
    // Records 2, 4 and 6 of A, each typed otherwise, in either data set;
    // record 3 has no partner at all.
    {.name = "SeveralCountedFromTheFirst",
     .a = "K1,a\n２７１０１ｃ,b\nX9,c\n 27116a,d\n26539A,e\n0026529　,f\n",
     .b = "K1,1\n27101C,2\n　27116A,3\n26539A,4\n26529,5\n99999Z,6\n",
     .count_a = 6,
     .count_b = 6,
     .labels = "A1,A2,B2, ",
     .joined = {"K1,a,1,", "２７１０１ｃ,b,,", "X9,c,,", " 27116a,d,,", "26539A,e,4,",
                "0026529　,f,,"},
     .unmatched_labels = "B1,,B2, ",
     .unmatched = {"27101C,,2,", "　27116A,,3,", "26529,,5,", "99999Z,,6,"},
     .near_keys = 3,
     .first_near_key = 2},
    // Other differences are left to the operator: another letter, a letter
    // more, zeros before letters, a blank inside, a zero at the end,
    // half-width kana, and a second byte that only looks like a letter; a
    // key of blanks alone is no key.
    {.name = "KeysDifferingOtherwise",
     .a = "27101C,a\n27116,b\n0026539A,c\n26529C,d\n27101,e\nｱ,f\nヂ,g\n 　,h\n",
     .b = "27101D,1\n27116A,2\n26539A,3\n26 529C,4\n271010,5\nア,6\n　,7\n",
     .count_a = 8,
     .count_b = 7,
     .labels = "A1,A2,B2, ",
     .joined = {"27101C,a,,", "27116,b,,", "0026539A,c,,", "26529C,d,,", "27101,e,,", "ｱ,f,,",
                "ヂ,g,,", " 　,h,,"},
     .unmatched_labels = "B1,,B2, ",
     .unmatched = {"27101D,,1,", "27116A,,2,", "26539A,,3,", "26 529C,,4,", "271010,,5,", "ア,,6,",
                   "　,,7,"}},
    // A key that normalises to nothing never counts, on either side, each
    // in a pair of its own (empty keys on both sides would join). An empty
    // key of A against B's full-width blank:
    {.name = "EmptyKeyOfAAgainstABlankOfB",
     .a = "K1,a\n,b\n",
     .b = "K1,1\n　,2\n",
     .count_a = 2,
     .count_b = 2,
     .labels = "A1,A2,B2, ",
     .joined = {"K1,a,1,", ",b,,"},
     .unmatched_labels = "B1,,B2, ",
     .unmatched = {"　,,2,"}},
    // and a full-width blank of A against an empty key of B.
    {.name = "BlankOfAAgainstAnEmptyKeyOfB",
     .a = "　,a\n",
     .b = ",1\n",
     .count_a = 1,
     .count_b = 1,
     .labels = "A1,A2,B2, ",
     .joined = {"　,a,,"},
     .unmatched_labels = "B1,,B2, ",
     .unmatched = {",,1,"}},
    only_key_of_a_typed("LeadingZeroBeforeANine", "09", "9"),
    // 9F 83 is a double-byte character whose lead byte stands just below
    // the single bytes A0-DF: the full-width Ａ after it (82 60) is a
    // character of its own.
    as_bytes(only_key_of_a_typed("FullWidthLetterAfterLeadByte9F", "AAAAAAA\x9F\x83\x82\x60",
                                 "AAAAAAA\x9F\x83"
                                 "A")),
    // B's 27101C went to A's second record, which has it exactly; it is no
    // longer left over for the first.
    {.name = "NearKeyOfBTakenByAnExactMatch",
     .a = "27101c,a\n27101C,b\n",
     .b = "27101C,1\n99999Z,2\n",
     .count_a = 2,
     .count_b = 2,
     .labels = "A1,A2,B2, ",
     .joined = {"27101c,a,,", "27101C,b,1,"},
     .unmatched_labels = "B1,,B2, ",
     .unmatched = {"99999Z,,2,"}},
    {.name = "EveryRecordOfAJoined",
     .a = "27101C,a\n",
     .b = "27101C,1\n27101c,2\n",
     .count_a = 1,
     .count_b = 2,
     .labels = "A1,A2,B2, ",
     .joined = {"27101C,a,1,"},
     .unmatched_labels = "B1,,B2, ",
     .unmatched = {"27101c,,2,"}},
};

class NearKeys : public testing::TestWithParam<JoinCase> {};

TEST_P(NearKeys, AreNamedAfterTheUnmatchedCount) { check_join_run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(ResultFile, NearKeys, testing::ValuesIn(kNearKeys), join_case_name);

}  // namespace
}  // namespace zarvek::tests

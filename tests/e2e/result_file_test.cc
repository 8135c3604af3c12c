// The join and the layout of the result file.
#include "support/reference/result_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "support/workdir.h"

namespace zarvek::testing {

using namespace reference;

namespace {

JoinCase many_unmatched() {
  std::string b;
  std::vector<std::string> unmatched;
  for (int i = 1; i <= 1000; ++i) {
    const std::string key = numbered("U%04d", i);
    b += key + ",x\n";
    unmatched.push_back(key + ",,x,");
  }
  return {.name = "ThousandUnmatchedShowAsAsterisks",
          .a = "K,a\n",
          .b = b,
          .count_a = 1,
          .count_b = 1000,
          .labels = "A1,A2,B2, ",
          .joined = {"K,a,,"},
          .unmatched_labels = "B1,,B2, ",
          .unmatched = unmatched};
}

const std::string a40(40, 'a'), b36(36, 'b'), c40(40, 'c'), d36(36, 'd');

const JoinCase kJoins[] = {
    // Duplicate keys pair off in file order.
    {.name = "DuplicateKeysPairOffInOrder",
     .a = "K1,a1\nK2,a2\nK1,a3\nK9,a4\n",
     .b = "K1,b1,c1\nK3,b3,c3\nK1,b2,c2\n",
     .count_a = 4,
     .count_b = 3,
     .labels = "A1,A2,B2,B3, ",
     .joined = {"K1,a1,b1,c1,", "K2,a2,,,", "K1,a3,b2,c2,", "K9,a4,,,"},
     .unmatched_labels = "B1,,B2,B3, ",
     .unmatched = {"K3,,b3,c3,"}},
    {.name = "KeysAloneInB",
     .a = "K1,a1\nK2,a2\n",
     .b = "K2\nK3\n",
     .count_a = 2,
     .count_b = 2,
     .labels = "A1,A2, ",
     .joined = {"K1,a1,", "K2,a2,"},
     .unmatched_labels = "B1,, ",
     .unmatched = {"K3,,"}},
    {.name = "SixFieldsOnBothSides",
     .a = "K1,a2,a3,a4,a5,a6\nK2,c2,c3,c4,c5,c6\n",
     .b = "K2,b2,b3,b4,b5,b6\nK7,d2,d3,d4,d5,d6\n",
     .count_a = 2,
     .count_b = 2,
     .labels = "A1,A2,A3,A4,A5,A6,B2,B3,B4,B5,B6, ",
     .joined = {"K1,a2,a3,a4,a5,a6,,,,,,", "K2,c2,c3,c4,c5,c6,b2,b3,b4,b5,b6,"},
     .unmatched_labels = "B1,,,,,,B2,B3,B4,B5,B6, ",
     .unmatched = {"K7,,,,,,d2,d3,d4,d5,d6,"}},
    // Two records of 80 bytes with fields of 40 bytes give a line of 159.
    {.name = "JoinedLineLongerThan80BytesIsWrittenWhole",
     .a = "K1," + a40 + "," + b36 + "\n",
     .b = "K1," + c40 + "," + d36 + "\n",
     .count_a = 1,
     .count_b = 1,
     .labels = "A1,A2,A3,B2,B3, ",
     .joined = {"K1," + a40 + "," + b36 + "," + c40 + "," + d36 + ","}},
    // An empty key joins the first unused empty key of B, once.
    {.name = "EmptyKeysInA",
     .a = ",a1\nK,a2\n,a3\n",
     .b = ",b1\nK,bk\n",
     .count_a = 3,
     .count_b = 2,
     .labels = "A1,A2,B2, ",
     .joined = {",a1,b1,", "K,a2,bk,", ",a3,,"}},
    {.name = "EmptyKeyInBUnmatched",
     .a = "K,a\n",
     .b = ",b1\nK,bk\n",
     .count_a = 1,
     .count_b = 2,
     .labels = "A1,A2,B2, ",
     .joined = {"K,a,bk,"},
     .unmatched_labels = "B1,,B2, ",
     .unmatched = {",,b1,"}},
    // Keys are compared whole: a leading blank and letter case count; a
    // trailing blank is padding like the rest of the field.
    {.name = "KeysDifferingByLeadingBlankOrCase",
     .a = "k1,a1\n K1,a2\nK1 ,a3\n",
     .b = "K1,b1\n",
     .count_a = 3,
     .count_b = 1,
     .labels = "A1,A2,B2, ",
     .joined = {"k1,a1,,", " K1,a2,,", "K1,a3,b1,"}},
    {.name = "EveryRecordOfBJoined",
     .a = "K1,a1\nK2,a2\n",
     .b = "K2,b2\nK1,b1\n",
     .count_a = 2,
     .count_b = 2,
     .labels = "A1,A2,B2, ",
     .joined = {"K1,a1,b1,", "K2,a2,b2,"}},
    many_unmatched(),
};

class Joins : public ::testing::TestWithParam<JoinCase> {};

TEST_P(Joins, WriteTheResultFile) { check_join_run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(ResultFile, Joins, ::testing::ValuesIn(kJoins), join_case_name);

// An older result file is written over and cut behind the new result.
struct OlderFile {
  const char* name;
  std::string bytes;
  bool longer;  // than the new result: the case must cut off a tail
};

void PrintTo(const OlderFile& c, std::ostream* os) { *os << c.name; }

const OlderFile kOlderFiles[] = {
    {"Longer", std::string(5000, 'x') + "\r\n", true},
    {"Shorter", "an older result\r\n", false},
};

class OlderResultFile : public ::testing::TestWithParam<OlderFile> {};

TEST_P(OlderResultFile, HoldsExactlyTheNewResult) {
  const OlderFile& c = GetParam();
  const std::string expected =
      result_file_bytes(typical_result("dataA.csv", "dataB.csv", "dataB.ZARVEK.csv"));
  ASSERT_EQ(c.bytes.size() > expected.size(), c.longer);
  Workdir dir;
  write_typical(dir);
  dir.write_file("dataB.ZARVEK.csv", c.bytes);

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n");

  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), expected);
}

INSTANTIATE_TEST_SUITE_P(ResultFile, OlderResultFile, ::testing::ValuesIn(kOlderFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvek::testing

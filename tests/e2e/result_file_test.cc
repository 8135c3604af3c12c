// The join and the layout of the result file.
#include "support/reference/result_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "support/sjis.h"
#include "support/workdir.h"

namespace zarvek::testing {

using namespace reference;

namespace {

JoinCase many_unmatched() {
  JoinCase c("ThousandUnmatchedShowAsAsterisks", "K,a\n", "");
  std::vector<std::string> unmatched;
  for (int i = 1; i <= 1000; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "U%04d", i);
    c.b += std::string(key) + ",x\n";
    unmatched.push_back(std::string(key) + ",,x,");
  }
  return c.with_counts(1, 1000)
      .with_joined("A1,A2,B2, ", {"K,a,,"})
      .with_unmatched("B1,,B2, ", unmatched);
}

const std::string a40(40, 'a'), b36(36, 'b'), c40(40, 'c'), d36(36, 'd');

const JoinCase kJoins[] = {
    // Duplicate keys pair off in file order.
    JoinCase("DuplicateKeysPairOffInOrder", "K1,a1\nK2,a2\nK1,a3\nK9,a4\n",
             "K1,b1,c1\nK3,b3,c3\nK1,b2,c2\n")
        .with_counts(4, 3)
        .with_joined("A1,A2,B2,B3, ", {"K1,a1,b1,c1,", "K2,a2,,,", "K1,a3,b2,c2,", "K9,a4,,,"})
        .with_unmatched("B1,,B2,B3, ", {"K3,,b3,c3,"}),
    JoinCase("KeysAloneInB", "K1,a1\nK2,a2\n", "K2\nK3\n")
        .with_counts(2, 2)
        .with_joined("A1,A2, ", {"K1,a1,", "K2,a2,"})
        .with_unmatched("B1,, ", {"K3,,"}),
    JoinCase("SixFieldsOnBothSides", "K1,a2,a3,a4,a5,a6\nK2,c2,c3,c4,c5,c6\n",
             "K2,b2,b3,b4,b5,b6\nK7,d2,d3,d4,d5,d6\n")
        .with_counts(2, 2)
        .with_joined("A1,A2,A3,A4,A5,A6,B2,B3,B4,B5,B6, ",
                     {"K1,a2,a3,a4,a5,a6,,,,,,", "K2,c2,c3,c4,c5,c6,b2,b3,b4,b5,b6,"})
        .with_unmatched("B1,,,,,,B2,B3,B4,B5,B6, ", {"K7,,,,,,d2,d3,d4,d5,d6,"}),
    // Two records of 80 bytes with fields of 40 bytes give a line of 159.
    JoinCase("JoinedLineLongerThan80BytesIsWrittenWhole", "K1," + a40 + "," + b36 + "\n",
             "K1," + c40 + "," + d36 + "\n")
        .with_counts(1, 1)
        .with_joined("A1,A2,A3,B2,B3, ", {"K1," + a40 + "," + b36 + "," + c40 + "," + d36 + ","}),
    // An empty key joins the first unused empty key of B, once.
    JoinCase("EmptyKeysInA", ",a1\nK,a2\n,a3\n", ",b1\nK,bk\n")
        .with_counts(3, 2)
        .with_joined("A1,A2,B2, ", {",a1,b1,", "K,a2,bk,", ",a3,,"}),
    JoinCase("EmptyKeyInBUnmatched", "K,a\n", ",b1\nK,bk\n")
        .with_counts(1, 2)
        .with_joined("A1,A2,B2, ", {"K,a,bk,"})
        .with_unmatched("B1,,B2, ", {",,b1,"}),
    // Keys are compared whole: a leading blank and letter case count; a
    // trailing blank is padding like the rest of the field.
    JoinCase("KeysDifferingByLeadingBlankOrCase", "k1,a1\n K1,a2\nK1 ,a3\n", "K1,b1\n")
        .with_counts(3, 1)
        .with_joined("A1,A2,B2, ", {"k1,a1,,", " K1,a2,,", "K1,a3,b1,"}),
    JoinCase("EveryRecordOfBJoined", "K1,a1\nK2,a2\n", "K2,b2\nK1,b1\n")
        .with_counts(2, 2)
        .with_joined("A1,A2,B2, ", {"K1,a1,b1,", "K2,a2,b2,"}),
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
  dir.write_file("dataA.csv", sjis(typical_a()));
  dir.write_file("dataB.csv", sjis(typical_b()));
  dir.write_file("dataB.ZARVEK.csv", c.bytes);

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n");

  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), expected);
}

INSTANTIATE_TEST_SUITE_P(ResultFile, OlderResultFile, ::testing::ValuesIn(kOlderFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvek::testing

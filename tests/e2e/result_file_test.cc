// The join and the layout of the result file.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "expected.h"
#include "support/sjis.h"
#include "workdir.h"

namespace zarvek_e2e {

using zarvek::testing::sjis;
namespace {

JoinCase ManyUnmatched() {
  JoinCase c("ThousandUnmatchedShowAsAsterisks", "K,a\n", "");
  std::vector<std::string> unmatched;
  for (int i = 1; i <= 1000; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "U%04d", i);
    c.b += std::string(key) + ",x\n";
    unmatched.push_back(std::string(key) + ",,x,");
  }
  return c.Counts(1, 1000).Joined("A1,A2,B2, ", {"K,a,,"}).Unmatched("B1,,B2, ", unmatched);
}

const std::string a40(40, 'a'), b36(36, 'b'), c40(40, 'c'), d36(36, 'd');

const JoinCase kJoins[] = {
    // Duplicate keys pair off in file order.
    JoinCase("DuplicateKeysPairOffInOrder", "K1,a1\nK2,a2\nK1,a3\nK9,a4\n",
             "K1,b1,c1\nK3,b3,c3\nK1,b2,c2\n")
        .Counts(4, 3)
        .Joined("A1,A2,B2,B3, ", {"K1,a1,b1,c1,", "K2,a2,,,", "K1,a3,b2,c2,", "K9,a4,,,"})
        .Unmatched("B1,,B2,B3, ", {"K3,,b3,c3,"}),
    JoinCase("KeysAloneInB", "K1,a1\nK2,a2\n", "K2\nK3\n")
        .Counts(2, 2)
        .Joined("A1,A2, ", {"K1,a1,", "K2,a2,"})
        .Unmatched("B1,, ", {"K3,,"}),
    JoinCase("SixFieldsOnBothSides", "K1,a2,a3,a4,a5,a6\nK2,c2,c3,c4,c5,c6\n",
             "K2,b2,b3,b4,b5,b6\nK7,d2,d3,d4,d5,d6\n")
        .Counts(2, 2)
        .Joined("A1,A2,A3,A4,A5,A6,B2,B3,B4,B5,B6, ",
                {"K1,a2,a3,a4,a5,a6,,,,,,", "K2,c2,c3,c4,c5,c6,b2,b3,b4,b5,b6,"})
        .Unmatched("B1,,,,,,B2,B3,B4,B5,B6, ", {"K7,,,,,,d2,d3,d4,d5,d6,"}),
    // Two records of 80 bytes with fields of 40 bytes give a line of 159.
    JoinCase("JoinedLineLongerThan80BytesIsWrittenWhole", "K1," + a40 + "," + b36 + "\n",
             "K1," + c40 + "," + d36 + "\n")
        .Counts(1, 1)
        .Joined("A1,A2,A3,B2,B3, ", {"K1," + a40 + "," + b36 + "," + c40 + "," + d36 + ","}),
    // An empty key joins the first unused empty key of B, once.
    JoinCase("EmptyKeysInA", ",a1\nK,a2\n,a3\n", ",b1\nK,bk\n")
        .Counts(3, 2)
        .Joined("A1,A2,B2, ", {",a1,b1,", "K,a2,bk,", ",a3,,"}),
    JoinCase("EmptyKeyInBUnmatched", "K,a\n", ",b1\nK,bk\n")
        .Counts(1, 2)
        .Joined("A1,A2,B2, ", {"K,a,bk,"})
        .Unmatched("B1,,B2, ", {",,b1,"}),
    // Keys are compared whole: a leading blank and letter case count; a
    // trailing blank is padding like the rest of the field.
    JoinCase("KeysDifferingByLeadingBlankOrCase", "k1,a1\n K1,a2\nK1 ,a3\n", "K1,b1\n")
        .Counts(3, 1)
        .Joined("A1,A2,B2, ", {"k1,a1,,", " K1,a2,,", "K1,a3,b1,"}),
    JoinCase("EveryRecordOfBJoined", "K1,a1\nK2,a2\n", "K2,b2\nK1,b1\n")
        .Counts(2, 2)
        .Joined("A1,A2,B2, ", {"K1,a1,b1,", "K2,a2,b2,"}),
    ManyUnmatched(),
};

class Joins : public ::testing::TestWithParam<JoinCase> {};

TEST_P(Joins, WriteTheResultFile) { CheckJoinRun(GetParam()); }

INSTANTIATE_TEST_SUITE_P(ResultFile, Joins, ::testing::ValuesIn(kJoins), JoinCaseName);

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
      ResultFileBytes(TypicalResult("dataA.csv", "dataB.csv", "dataB.ZARVEK.csv"));
  ASSERT_EQ(c.bytes.size() > expected.size(), c.longer);
  Workdir dir;
  dir.Write("dataA.csv", sjis(TypicalA()));
  dir.Write("dataB.csv", sjis(TypicalB()));
  dir.Write("dataB.ZARVEK.csv", c.bytes);

  RunResult run = dir.Run("dataA.csv\ndataB.csv\n\n");

  EXPECT_TRUE(EndedNormally(run));
  EXPECT_BYTES(dir.Read("dataB.ZARVEK.csv"), expected);
}

INSTANTIATE_TEST_SUITE_P(ResultFile, OlderResultFile, ::testing::ValuesIn(kOlderFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvek_e2e

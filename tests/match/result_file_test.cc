#include "match/result_file.h"

#include <gtest/gtest.h>

#include <string>

#include "match/loader.h"
#include "support/memory_io.h"
#include "support/sjis.h"

namespace zarvek {
namespace {

using testing::MemoryRecords;
using testing::MemorySink;
using testing::sjis;

TableA no;
TableB no2;

struct Join {
  std::string file;
  std::string console;
};

NameField name_of(const std::string& bytes) {
  NameField name;
  set_text(name, bytes);
  return name;
}

// Loads both data sets from bytes and writes the result in memory.
Join join(const std::string& a_bytes, const std::string& b_bytes) {
  MemoryRecords a_source(a_bytes);
  MemoryRecords b_source(b_bytes);
  MemorySink loading;
  DataSetShape a;
  DataSetShape b;
  FailureText cause;
  load(a_source, no, DataSetLetter::kA, loading, &a, &cause);
  load(b_source, no2, DataSetLetter::kB, loading, &b, &cause);
  NameField name_a = name_of("dataA.csv");
  NameField name_b = name_of("dataB.csv");
  MemorySink file;
  MemorySink console;
  EXPECT_TRUE(
      write_result(ResultNames{name_a, name_b, "dataB.ZARVEK.csv"}, no, a, no2, b, file, console));
  return Join{file.text, console.text};
}

std::string header(int na, int nb) {
  // A number item: one separating blank, then 11 columns.
  auto count = [](int n) {
    std::string digits = std::to_string(n);
    return std::string(11 - digits.size(), ' ') + digits;
  };
  return sjis(
      " [ZARVEK DATA FILE @ 200615]\r\n"
      " -----------------------------------------------\r\n"
      " データＡ： dataA.csv" +
      std::string(71, ' ') + "\r\n" + " NREAD of A  >  " + count(na) + "\r\n" +
      " データＢ： dataB.csv" + std::string(71, ' ') + "\r\n" + " NREAD of B  >  " + count(nb) +
      "\r\n" +
      " OUTPUT      > dataB.ZARVEK.csv\r\n"
      " -----------------------------------------------\r\n");
}

TEST(ResultFileTest, DuplicateKeysPairOffInFileOrder) {
  Join j = join("K1,a1\nK2,a2\nK1,a3\nK9,a4\n", "K1,b1,c1\nK3,b3,c3\nK1,b2,c2\n");
  EXPECT_EQ(j.file, header(4, 3) +
                        "\r\nA1,A2,B2,B3, \r\n"
                        "K1,a1,b1,c1,\r\nK2,a2,,,\r\nK1,a3,b2,c2,\r\nK9,a4,,,\r\n" +
                        sjis("\r\n\r\nデータＢで、Ａにマッチしなかったデータ数：  1\r\n") +
                        "\r\nB1,,B2,B3, \r\nK3,,b3,c3,\r\n");
  EXPECT_EQ(j.console, sjis("\r\n          → データＢで、Ａにマッチしなかったデータ数 >   1\r\n"));
}

TEST(ResultFileTest, HeaderLineOfNameAIs92Bytes) {
  std::string file = join("k\n", "k\n").file;
  std::size_t third = 0;
  for (int i = 0; i < 2; ++i) third = file.find("\r\n", third) + 2;
  EXPECT_EQ(file.find("\r\n", third) - third, 92u);
}

TEST(ResultFileTest, WritesNoUnmatchedSectionWhenEveryRecordOfBJoined) {
  Join j = join("K1,a\nK2,b\n", "K2,y\nK1,x\n");
  EXPECT_EQ(j.file, header(2, 2) + "\r\nA1,A2,B2, \r\nK1,a,x,\r\nK2,b,y,\r\n");
  EXPECT_EQ(j.console, "");
}

TEST(ResultFileTest, LayoutFollowsTheFieldCounts) {
  struct Case {
    const char* name;
    std::string a;
    std::string b;
    std::string body;  // after the header block
  };
  const Case cases[] = {
      {"keys_only_in_b", "K1,a\nK2,b\n", "K2\nK3\n",
       "\r\nA1,A2, \r\nK1,a,\r\nK2,b,\r\n" +
           sjis("\r\n\r\nデータＢで、Ａにマッチしなかったデータ数：  1\r\n") +
           "\r\nB1,, \r\nK3,,\r\n"},
      {"six_fields_each", "k,2,3,4,5,6\n", "k,b2,b3,b4,b5,b6\nz,1,2,3,4,5\n",
       "\r\nA1,A2,A3,A4,A5,A6,B2,B3,B4,B5,B6, \r\nk,2,3,4,5,6,b2,b3,b4,b5,b6,\r\n" +
           sjis("\r\n\r\nデータＢで、Ａにマッチしなかったデータ数：  1\r\n") +
           "\r\nB1,,,,,,B2,B3,B4,B5,B6, \r\nz,,,,,,1,2,3,4,5,\r\n"},
      {"empty_keys_join", ",a\nx,b\n", ",1\n,2\n",
       "\r\nA1,A2,B2, \r\n,a,1,\r\nx,b,,\r\n" +
           sjis("\r\n\r\nデータＢで、Ａにマッチしなかったデータ数：  1\r\n") +
           "\r\nB1,,B2, \r\n,,2,\r\n"},
      {"leading_blank_and_case_differ", "k,a\n", " k,1\nK,2\n",
       "\r\nA1,A2,B2, \r\nk,a,,\r\n" +
           sjis("\r\n\r\nデータＢで、Ａにマッチしなかったデータ数：  2\r\n") +
           "\r\nB1,,B2, \r\n k,,1,\r\nK,,2,\r\n"},
      {"empty_a", "", "k,1\n",
       "\r\nA1,B2, \r\n" + sjis("\r\n\r\nデータＢで、Ａにマッチしなかったデータ数：  1\r\n") +
           "\r\nB1,B2, \r\nk,1,\r\n"},
      {"empty_b", "k,1\n", "", "\r\nA1,A2, \r\nk,1,\r\n"},
  };
  for (const Case& c : cases) {
    Join j = join(c.a, c.b);
    std::size_t header_end = 0;
    for (int i = 0; i < 8; ++i) header_end = j.file.find("\r\n", header_end) + 2;
    EXPECT_EQ(j.file.substr(header_end), c.body) << c.name;
  }
}

TEST(ResultFileTest, ShowsAThousandUnmatchedAsAsterisks) {
  std::string b;
  for (int i = 0; i < 1000; ++i) b += "u" + std::to_string(i) + "\n";
  Join j = join("k\n", b);
  EXPECT_NE(j.file.find(sjis("データＢで、Ａにマッチしなかったデータ数：***\r\n")),
            std::string::npos);
  EXPECT_EQ(j.console, sjis("\r\n          → データＢで、Ａにマッチしなかったデータ数 > ***\r\n"));
}

class ReadOnlySink final : public Sink {
 public:
  void put(const char*, std::size_t) override { ++puts; }
  bool failed() const override { return puts > 0; }
  int puts = 0;
};

TEST(ResultFileTest, StopsAfterTheFirstLineOnAFailedChannel) {
  MemoryRecords b_source("k,1\nz,2\n");
  MemorySink loading;
  DataSetShape a;
  DataSetShape b;
  FailureText cause;
  load(b_source, no2, DataSetLetter::kB, loading, &b, &cause);
  NameField name = name_of("x.csv");
  ReadOnlySink file;
  MemorySink console;
  EXPECT_FALSE(write_result(ResultNames{name, name, "x.ZARVEK.csv"}, no, a, no2, b, file, console));
  EXPECT_EQ(console.text, "");
}

}  // namespace
}  // namespace zarvek

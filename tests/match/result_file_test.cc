#include "match/result_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/loader.h"
#include "support/memory_io.h"
#include "support/reference/console.h"
#include "support/reference/result_file.h"

namespace zarvek {
namespace {

using testing::MemoryRecords;
using testing::MemorySink;

TableA no;
TableB no2;
Pairing pairing;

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
  EXPECT_TRUE(write_result(ResultNames{name_a, name_b, "dataB.ZARVEK.csv"}, no, a, no2, b, pairing,
                           file, console));
  return Join{file.text, console.text};
}

// The result file of dataA.csv and dataB.csv with na and nb records, its
// label and data lines still to be filled in.
reference::ResultFile result_of(int na, int nb) {
  reference::ResultFile file;
  file.typed_a = "dataA.csv";
  file.typed_b = "dataB.csv";
  file.result_name = "dataB.ZARVEK.csv";
  file.count_a = na;
  file.count_b = nb;
  return file;
}

TEST(ResultFileTest, DuplicateKeysPairOffInFileOrder) {
  Join j = join("K1,a1\nK2,a2\nK1,a3\nK9,a4\n", "K1,b1,c1\nK3,b3,c3\nK1,b2,c2\n");
  reference::ResultFile expected = result_of(4, 3);
  expected.labels = "A1,A2,B2,B3, ";
  expected.joined = {"K1,a1,b1,c1,", "K2,a2,,,", "K1,a3,b2,c2,", "K9,a4,,,"};
  expected.unmatched_labels = "B1,,B2,B3, ";
  expected.unmatched = {"K3,,b3,c3,"};
  EXPECT_EQ(j.file, reference::result_file_bytes(expected));
  EXPECT_EQ(j.console, reference::unmatched_message(1));
}

TEST(ResultFileTest, HeaderLineOfNameAIs92Bytes) {
  std::string file = join("k\n", "k\n").file;
  std::size_t third = 0;
  for (int i = 0; i < 2; ++i) third = file.find("\r\n", third) + 2;
  EXPECT_EQ(file.find("\r\n", third) - third, 92u);
}

TEST(ResultFileTest, WritesNoUnmatchedSectionWhenEveryRecordOfBJoined) {
  Join j = join("K1,a\nK2,b\n", "K2,y\nK1,x\n");
  reference::ResultFile expected = result_of(2, 2);
  expected.labels = "A1,A2,B2, ";
  expected.joined = {"K1,a,x,", "K2,b,y,"};
  EXPECT_EQ(j.file, reference::result_file_bytes(expected));
  EXPECT_EQ(j.console, "");
}

// A pair of data sets and the label and data lines of their result file.
struct LayoutCase {
  std::string name;
  std::string a;
  std::string b;
  std::string labels;
  std::vector<std::string> joined;
  std::string unmatched_labels;
  std::vector<std::string> unmatched;

  explicit LayoutCase(std::string case_name) : name(std::move(case_name)) {}
  LayoutCase& with_data_sets(std::string a_bytes, std::string b_bytes) {
    a = std::move(a_bytes);
    b = std::move(b_bytes);
    return *this;
  }
  LayoutCase& with_joined(std::string label_line, std::vector<std::string> lines) {
    labels = std::move(label_line);
    joined = std::move(lines);
    return *this;
  }
  LayoutCase& with_unmatched(std::string label_line, std::vector<std::string> lines) {
    unmatched_labels = std::move(label_line);
    unmatched = std::move(lines);
    return *this;
  }
};

TEST(ResultFileTest, LayoutFollowsTheFieldCounts) {
  const LayoutCase cases[] = {
      LayoutCase("keys_only_in_b")
          .with_data_sets("K1,a\nK2,b\n", "K2\nK3\n")
          .with_joined("A1,A2, ", {"K1,a,", "K2,b,"})
          .with_unmatched("B1,, ", {"K3,,"}),
      LayoutCase("six_fields_each")
          .with_data_sets("k,2,3,4,5,6\n", "k,b2,b3,b4,b5,b6\nz,1,2,3,4,5\n")
          .with_joined("A1,A2,A3,A4,A5,A6,B2,B3,B4,B5,B6, ", {"k,2,3,4,5,6,b2,b3,b4,b5,b6,"})
          .with_unmatched("B1,,,,,,B2,B3,B4,B5,B6, ", {"z,,,,,,1,2,3,4,5,"}),
      LayoutCase("empty_keys_join")
          .with_data_sets(",a\nx,b\n", ",1\n,2\n")
          .with_joined("A1,A2,B2, ", {",a,1,", "x,b,,"})
          .with_unmatched("B1,,B2, ", {",,2,"}),
      LayoutCase("leading_blank_and_case_differ")
          .with_data_sets("k,a\n", " k,1\nK,2\n")
          .with_joined("A1,A2,B2, ", {"k,a,,"})
          .with_unmatched("B1,,B2, ", {" k,,1,", "K,,2,"}),
      // Fields beyond a record's own are empty columns, on either side.
      LayoutCase("short_records_read_as_empty_fields")
          .with_data_sets("k,1,2\nj\nm\n", "j,x\nk,y,z\nn\n")
          .with_joined("A1,A2,A3,B2,B3, ", {"k,1,2,y,z,", "j,,,x,,", "m,,,,,"})
          .with_unmatched("B1,,,B2,B3, ", {"n,,,,,"}),
      LayoutCase("empty_a")
          .with_data_sets("", "k,1\n")
          .with_joined("A1,B2, ", {})
          .with_unmatched("B1,B2, ", {"k,1,"}),
      LayoutCase("empty_b").with_data_sets("k,1\n", "").with_joined("A1,A2, ", {"k,1,"}),
  };
  for (const LayoutCase& c : cases) {
    Join j = join(c.a, c.b);
    reference::ResultFile expected =
        result_of(static_cast<int>(c.joined.size()),
                  static_cast<int>(std::count(c.b.begin(), c.b.end(), '\n')));
    expected.labels = c.labels;
    expected.joined = c.joined;
    expected.unmatched_labels = c.unmatched_labels;
    expected.unmatched = c.unmatched;
    EXPECT_EQ(j.file, reference::result_file_bytes(expected)) << c.name;
  }
}

TEST(ResultFileTest, ShowsAThousandUnmatchedAsAsterisks) {
  std::string b;
  for (int i = 0; i < 1000; ++i) b += "u" + std::to_string(i) + "\n";
  Join j = join("k\n", b);
  reference::ResultFile expected = result_of(1, 1000);
  expected.labels = "A1, ";
  expected.joined = {"k,"};
  expected.unmatched_labels = "B1, ";
  for (int i = 0; i < 1000; ++i) expected.unmatched.push_back("u" + std::to_string(i) + ",");
  EXPECT_EQ(j.file, reference::result_file_bytes(expected));
  EXPECT_EQ(j.console, reference::unmatched_message(1000));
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
  EXPECT_FALSE(
      write_result(ResultNames{name, name, "x.ZARVEK.csv"}, no, a, no2, b, pairing, file, console));
  EXPECT_EQ(console.text, "");
}

// Console output that fails with the unmatched count ends the run: the
// unmatched section does not follow in the result file.
class FailingConsole final : public Sink {
 public:
  void put(const char*, std::size_t) override { ++puts; }
  bool failed() const override { return puts > 0; }
  int puts = 0;
};

TEST(ResultFileTest, StopsAfterTheJoinedLinesWhenTheConsoleFails) {
  MemoryRecords a_source("k,1\n");
  MemoryRecords b_source("k,2\nz,3\n");
  MemorySink loading;
  DataSetShape a;
  DataSetShape b;
  FailureText cause;
  load(a_source, no, DataSetLetter::kA, loading, &a, &cause);
  load(b_source, no2, DataSetLetter::kB, loading, &b, &cause);
  NameField name_a = name_of("dataA.csv");
  NameField name_b = name_of("dataB.csv");
  MemorySink file;
  FailingConsole console;
  EXPECT_TRUE(write_result(ResultNames{name_a, name_b, "dataB.ZARVEK.csv"}, no, a, no2, b, pairing,
                           file, console));
  reference::ResultFile joined_only = result_of(1, 2);
  joined_only.labels = "A1,A2,B2, ";
  joined_only.joined = {"k,1,2,"};
  EXPECT_EQ(file.text, reference::result_file_bytes(joined_only));
}

}  // namespace
}  // namespace zarvek

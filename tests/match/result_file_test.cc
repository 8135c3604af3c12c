#include "match/result_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "match/loader.h"
#include "match/matching.h"
#include "match/near_keys.h"
#include "support/fixed_text.h"
#include "support/memory_io.h"
#include "support/reference/console.h"
#include "support/reference/data_sets.h"
#include "support/reference/result_file.h"
#include "support/result_layouts.h"

namespace zarvek {
namespace {

using tests::MemoryRecords;
using tests::MemorySink;
using tests::name_of;

RecordTable no;
RecordTable no2;
Pairing pairing;
KeyIndex index;

struct Join {
  std::string file;
  std::string console;
  std::int32_t unmatched_told = 0;
  NearKeys near;  // as the notes would find them after the result
};

// Loads both data sets from bytes and writes the result in memory, with
// the console's lines on console; returns the result file's bytes.
std::string write_joined(const std::string& a_bytes, const std::string& b_bytes, Sink& console,
                         Join* join = nullptr) {
  MemoryRecords a_source(a_bytes);
  MemoryRecords b_source(b_bytes);
  MemorySink loading;
  LoadReport a;
  LoadReport b;
  FailureText cause;
  load(a_source, no, DataSetLetter::kA, loading, Look::kTaken, &a, &cause);
  load(b_source, no2, DataSetLetter::kB, loading, Look::kTaken, &b, &cause);
  NameField name_a = name_of("dataA.csv");
  NameField name_b = name_of("dataB.csv");
  MemorySink file;
  match(no, a, no2, b, pairing, index);
  const ResultWritten written = write_result(ResultNames{name_a, name_b, "dataB.ZARVEK.csv"}, no, a,
                                             no2, b, pairing, file, console);
  EXPECT_TRUE(written.whole);
  if (join != nullptr) {
    join->unmatched_told = written.unmatched_told;
    join->near = find_near_keys(no, a, no2, b, pairing, index);
  }
  return file.text;
}

Join join(const std::string& a_bytes, const std::string& b_bytes) {
  MemorySink console;
  Join j;
  j.file = write_joined(a_bytes, b_bytes, console, &j);
  j.console = console.text;
  return j;
}

// A channel that fails at its first output and takes no more.
class FailingSink final : public Sink {
 public:
  void put(const char*, std::size_t) override { ++puts; }
  bool failed() const override { return puts > 0; }
  int puts = 0;
};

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

TEST(ResultFileTest, HeaderLineOfNameAIs92Bytes) {
  std::string file = join("k\n", "k\n").file;
  std::size_t third = 0;
  for (int i = 0; i < 2; ++i) third = file.find("\r\n", third) + 2;
  EXPECT_EQ(file.find("\r\n", third) - third, 92u);
}

// The layout cases, run in memory.
class Layouts : public testing::TestWithParam<tests::LayoutCase> {};

TEST_P(Layouts, FollowTheFieldCounts) {
  const tests::LayoutCase& c = GetParam();
  Join j = join(c.a, c.b);
  reference::ResultFile expected =
      result_of(static_cast<int>(reference::read_data_set(c.a).records.size()),
                static_cast<int>(reference::read_data_set(c.b).records.size()));
  expected.labels = c.labels;
  expected.joined = c.joined;
  expected.unmatched_labels = c.unmatched_labels;
  expected.unmatched = c.unmatched;
  EXPECT_EQ(j.file, reference::result_file_bytes(expected));
  // The console gets the fixed count alone; the notes tell the rest.
  const auto unmatched = static_cast<std::int64_t>(c.unmatched.size());
  EXPECT_EQ(j.console, reference::after_join(unmatched, {}, reference::RefNotes::kLeftOut));
  EXPECT_EQ(j.unmatched_told, unmatched);
  EXPECT_EQ(j.near.count, c.near_keys);
  EXPECT_EQ(j.near.first, c.first_near_key);
}

INSTANTIATE_TEST_SUITE_P(ResultFileTest, Layouts, testing::ValuesIn(tests::layout_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(ResultFileTest, StopsAfterTheFirstLineOnAFailedChannel) {
  MemoryRecords b_source("k,1\nz,2\n");
  MemorySink loading;
  LoadReport a;
  LoadReport b;
  FailureText cause;
  load(b_source, no2, DataSetLetter::kB, loading, Look::kTaken, &b, &cause);
  NameField name = name_of("x.csv");
  FailingSink file;
  MemorySink console;
  match(no, a, no2, b, pairing, index);
  const ResultWritten written =
      write_result(ResultNames{name, name, "x.ZARVEK.csv"}, no, a, no2, b, pairing, file, console);
  EXPECT_FALSE(written.whole);
  // The console was told no count, so no note follows one either.
  EXPECT_EQ(written.unmatched_told, 0);
  EXPECT_EQ(console.text, "");
}

// Console output that fails with the unmatched count costs no result: the
// unmatched section follows in the result file all the same.
// Fault: console failing at the unmatched count, the unmatched section lost (mended in 218d553).
TEST(ResultFileTest, WritesTheWholeFileWhenTheConsoleFails) {
  FailingSink console;
  std::string file = write_joined("k,1\n", "k,2\nz,3\n", console);
  reference::ResultFile whole = result_of(1, 2);
  whole.labels = "A1,A2,B2, ";
  whole.joined = {"k,1,2,"};
  whole.unmatched_labels = "B1,,B2, ";
  whole.unmatched = {"z,,3,"};
  EXPECT_EQ(file, reference::result_file_bytes(whole));
  EXPECT_GT(console.puts, 0);
}

}  // namespace
}  // namespace zarvek

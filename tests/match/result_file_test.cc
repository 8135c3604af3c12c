#include "match/result_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/loader.h"
#include "match/matching.h"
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
};

// Loads both data sets from bytes and writes the result in memory, with
// the console's lines on console; returns the result file's bytes.
std::string write_joined(const std::string& a_bytes, const std::string& b_bytes, Sink& console,
                         Notes notes = Notes::kWritten) {
  MemoryRecords a_source(a_bytes);
  MemoryRecords b_source(b_bytes);
  MemorySink loading;
  LoadReport a;
  LoadReport b;
  FailureText cause;
  load(a_source, no, DataSetLetter::kA, loading, Notes::kWritten, &a, &cause);
  load(b_source, no2, DataSetLetter::kB, loading, Notes::kWritten, &b, &cause);
  NameField name_a = name_of("dataA.csv");
  NameField name_b = name_of("dataB.csv");
  MemorySink file;
  match(no, a, no2, b, pairing, index);
  EXPECT_TRUE(write_result(ResultNames{name_a, name_b, "dataB.ZARVEK.csv"}, no, a, no2, b, pairing,
                           index, file, console, notes));
  return file.text;
}

Join join(const std::string& a_bytes, const std::string& b_bytes, Notes notes = Notes::kWritten) {
  MemorySink console;
  std::string file = write_joined(a_bytes, b_bytes, console, notes);
  return Join{file, console.text};
}

// A channel that fails at its first output and takes no more.
class FailingSink final : public Sink {
 public:
  void put(const char*, std::size_t) override { ++puts; }
  bool failed() const override { return puts > 0; }
  int puts = 0;
};

// A channel that takes room bytes and fails at the first put beyond them.
class ShortSink final : public Sink {
 public:
  explicit ShortSink(std::size_t room) : room_(room) {}
  void put(const char*, std::size_t count) override {
    if (count > room_) failed_ = true;
    if (!failed_) room_ -= count;
  }
  bool failed() const override { return failed_; }

 private:
  std::size_t room_;
  bool failed_ = false;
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
  std::string console;
  if (!c.unmatched.empty()) console = reference::unmatched_message(c.unmatched.size());
  const std::string without_notes = console;
  if (c.unmatched.size() >= 1000)
    console += reference::unmatched_in_full_message(c.unmatched.size());
  if (c.near_keys > 0) console += reference::near_keys_message(c.near_keys, c.first_near_key);
  EXPECT_EQ(j.console, console);
  // The notes change nothing of the file.
  Join plain = join(c.a, c.b, Notes::kLeftOut);
  EXPECT_EQ(plain.file, j.file);
  EXPECT_EQ(plain.console, without_notes);
}

INSTANTIATE_TEST_SUITE_P(ResultFileTest, Layouts, testing::ValuesIn(tests::layout_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(ResultFileTest, StopsAfterTheFirstLineOnAFailedChannel) {
  MemoryRecords b_source("k,1\nz,2\n");
  MemorySink loading;
  LoadReport a;
  LoadReport b;
  FailureText cause;
  load(b_source, no2, DataSetLetter::kB, loading, Notes::kWritten, &b, &cause);
  NameField name = name_of("x.csv");
  FailingSink file;
  MemorySink console;
  match(no, a, no2, b, pairing, index);
  EXPECT_FALSE(write_result(ResultNames{name, name, "x.ZARVEK.csv"}, no, a, no2, b, pairing, index,
                            file, console, Notes::kWritten));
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

// The line on keys typed otherwise follows the unmatched count; a console
// that fails there costs no result either.
TEST(ResultFileTest, WritesTheWholeFileWhenTheConsoleFailsAtTheNearKeys) {
  ShortSink console(reference::unmatched_message(1).size());
  std::string file = write_joined("k,1\n", "K,2\n", console);
  reference::ResultFile whole = result_of(1, 1);
  whole.labels = "A1,A2,B2, ";
  whole.joined = {"k,1,,"};
  whole.unmatched_labels = "B1,,B2, ";
  whole.unmatched = {"K,,2,"};
  EXPECT_TRUE(console.failed());
  EXPECT_EQ(file, reference::result_file_bytes(whole));
}

}  // namespace
}  // namespace zarvek

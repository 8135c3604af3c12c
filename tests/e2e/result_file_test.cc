// The join and the layout of the result file.
#include "support/reference/result_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "support/reference/data_sets.h"
#include "support/result_layouts.h"
#include "support/workdir.h"

namespace zarvek::tests {

using namespace reference;

namespace {

// The layout cases, through the real program.
JoinCase as_join_run(const LayoutCase& c) {
  return {.name = c.name,
          .a = c.a,
          .b = c.b,
          .count_a = static_cast<int>(read_data_set(c.a).records.size()),
          .count_b = static_cast<int>(read_data_set(c.b).records.size()),
          .labels = c.labels,
          .joined = c.joined,
          .unmatched_labels = c.unmatched_labels,
          .unmatched = c.unmatched,
          .near_keys = c.near_keys,
          .first_near_key = c.first_near_key};
}

class Joins : public testing::TestWithParam<LayoutCase> {};

TEST_P(Joins, WriteTheResultFile) { check_join_run(as_join_run(GetParam())); }

INSTANTIATE_TEST_SUITE_P(ResultFile, Joins, testing::ValuesIn(layout_cases()),
                         [](const auto& info) { return info.param.name; });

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

class OlderResultFile : public testing::TestWithParam<OlderFile> {};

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

INSTANTIATE_TEST_SUITE_P(ResultFile, OlderResultFile, testing::ValuesIn(kOlderFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvek::tests

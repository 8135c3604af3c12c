// The join over many generated pairs of data sets, through the real tool:
//   zarvek_property_test [gtest options] <command that starts zarvek>...
//
// For every pair, each record of B must come out exactly once: its fields 2
// onward joined to the record of A that takes it (the n-th record of A with
// a key takes the n-th record of B with that key), or its line in the
// unmatched section, in file order. Every record of A has its joined line,
// in file order, and every cut record is reported on the console. A result
// of data sets in strict CP932 is strict CP932 too: no cut splits a
// character.
//
// ZARVEK_PROPERTY_RUNS (default 500) and ZARVEK_PROPERTY_SEED choose the
// pairs; ZARVEK_PROPERTY_RUN=n repeats pair n alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "codec/limits.h"
#include "data_set_gen.h"
#include "support/reference/console.h"
#include "support/reference/join.h"
#include "support/reference/result_file.h"
#include "support/sjis.h"
#include "support/workdir.h"

namespace zarvek_property {
namespace {

using namespace zarvek::reference;
using zarvek::tests::RunOptions;
using zarvek::tests::RunResult;
using zarvek::tests::Workdir;

constexpr std::size_t kRows = zarvek::kTableRows;
const std::string kAnswers = "dataA.csv\ndataB.csv\n\n";
const std::string kResultName = "dataB.ZARVEK.csv";

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return parts;
    start = at + separator.size();
  }
}

void check_overflow(const RunResult& run, const Workdir& dir, const DataSet& a, RefNotes notes) {
  std::string overflow = overflow_message();
  if (notes == RefNotes::kWritten) overflow += overflow_note(a.expected.overflows() ? 'A' : 'B');
  ASSERT_GE(run.out.size(), overflow.size());
  EXPECT_EQ(run.out.substr(run.out.size() - overflow.size()), overflow);
  if (a.expected.overflows()) {
    EXPECT_FALSE(dir.exists(kResultName));
  } else {
    ASSERT_TRUE(dir.exists(kResultName));
    EXPECT_EQ(dir.read_file(kResultName), "") << "nothing is written before B is loaded";
  }
}

// Pairs whose console named records of A with keys typed otherwise.
std::size_t near_key_pairs = 0;

void check_console(const RunResult& run, const DataSet& a, const DataSet& b, std::size_t unmatched,
                   RefNotes notes) {
  std::string expected = banner_and_help() + prompt_a() + load_report('A', a.expected, notes) +
                         prompt_b() + result_name_message(kResultName) +
                         load_report('B', b.expected, notes);
  const RefNearKeys near = near_keys(a.expected, b.expected);
  expected += after_join(static_cast<std::int64_t>(unmatched), near, notes);
  if (notes == RefNotes::kWritten && unmatched > 0 && near.count > 0) ++near_key_pairs;
  expected += closing_message();
  EXPECT_EQ(run.out, expected);
}

// Each record of B comes out exactly once: its fields 2 onward joined to
// the record of A that takes it, or its line in the unmatched section, in
// file order; every record of A has its joined line, in file order. The
// file is compared line by line, so that a failure names the line.
void check_join(const RunResult& run, const Workdir& dir, const DataSet& a, const DataSet& b,
                RefNotes notes) {
  const RefResult ref = join(a.expected, b.expected);
  ASSERT_NO_FATAL_FAILURE(check_console(run, a, b, ref.unmatched.size(), notes));

  ResultFile file;
  file.typed_a = "dataA.csv";
  file.typed_b = "dataB.csv";
  file.result_name = kResultName;
  file.count_a = static_cast<std::int64_t>(a.expected.records.size());
  file.count_b = static_cast<std::int64_t>(b.expected.records.size());
  file.labels = label_line(a.expected.field_count(), b.expected.field_count());
  file.joined = ref.joined;
  file.unmatched_labels = unmatched_label_line(a.expected.field_count(), b.expected.field_count());
  file.unmatched = ref.unmatched;
  const std::vector<std::string> expected = split(result_file_bytes(file), "\r\n");

  ASSERT_TRUE(dir.exists(kResultName));
  const std::string result = dir.read_file(kResultName);
  ASSERT_GE(result.size(), 2u);
  ASSERT_EQ(result.substr(result.size() - 2), "\r\n");
  const std::vector<std::string> lines = split(result, "\r\n");
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t n = 0; n < lines.size(); ++n) {
    EXPECT_EQ(lines[n], expected[n]) << "line " << n + 1 << " of the result file";
  }
}

TEST(JoinProperty, EveryRecordOfBComesOutOnceBesideTheRightRecordOfA) {
  const std::uint64_t seed = env_number("ZARVEK_PROPERTY_SEED", 20170413);
  const std::uint64_t runs = env_number("ZARVEK_PROPERTY_RUNS", 500);
  const std::uint64_t only = env_number("ZARVEK_PROPERTY_RUN", 0);
  std::size_t records = 0;
  std::size_t overflows = 0;
  for (std::uint64_t n = only ? only : 1; n <= (only ? only : runs); ++n) {
    // Each pair has its own generator, so that one can be repeated alone.
    Rng rng(seed * 0x9E3779B97F4A7C15ull + n);
    const std::size_t size_a = record_count(rng);
    const std::size_t size_b = record_count(rng);
    const std::vector<std::string> keys = key_pool(rng, std::max(size_a, size_b));
    const DataSet a = generate(rng, size_a, keys);
    const DataSet b = generate(rng, size_b, keys);
    const std::size_t na = a.expected.records.size();
    const std::size_t nb = b.expected.records.size();
    SCOPED_TRACE("pair " + std::to_string(n) + " of seed " + std::to_string(seed) + " (" +
                 std::to_string(na) + " records of A with " + a.line_end + ", " +
                 std::to_string(nb) + " of B with " + b.line_end +
                 "); repeat it alone with ZARVEK_PROPERTY_SEED=" + std::to_string(seed) +
                 " ZARVEK_PROPERTY_RUN=" + std::to_string(n));

    // A fresh directory per pair; the runner keeps the failing one.
    Workdir dir;
    dir.write_file("dataA.csv", a.bytes);
    dir.write_file("dataB.csv", b.bytes);
    records += na + nb;
    if (na > kRows || nb > kRows) ++overflows;
    // With the notes, which the reference also tells, and without them,
    // when the looks that serve them alone are skipped.
    for (RefNotes notes : {RefNotes::kWritten, RefNotes::kLeftOut}) {
      SCOPED_TRACE(notes == RefNotes::kWritten ? "ZARVEK_NOTES=on" : "ZARVEK_NOTES=off");
      RunOptions options;
      options.environment = {notes == RefNotes::kWritten ? "ZARVEK_NOTES=on" : "ZARVEK_NOTES=off"};
      RunResult run = dir.run(kAnswers, options);
      ASSERT_EQ(run.how, "exit status 0") << run.err;
      EXPECT_EQ(run.err, "");
      if (na > kRows || nb > kRows) {
        check_overflow(run, dir, a, notes);
      } else {
        check_join(run, dir, a, b, notes);
        // Cuts split no double-byte character.
        if (zarvek::tests::is_cp932(a.bytes) && zarvek::tests::is_cp932(b.bytes) &&
            dir.exists(kResultName)) {
          EXPECT_TRUE(zarvek::tests::is_cp932(dir.read_file(kResultName)))
              << "the result is no strict CP932";
        }
      }
      if (testing::Test::HasFailure()) return;
    }
  }
  std::printf(
      "%zu records in %llu pairs, %zu of them stopped by overflow, %zu with keys typed "
      "otherwise\n",
      records, static_cast<unsigned long long>(only ? 1 : runs), overflows, near_key_pairs);
}

}  // namespace
}  // namespace zarvek_property

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [gtest options] <command that starts zarvek>...\n", argv[0]);
    return 2;
  }
  zarvek::tests::set_tool_command(std::vector<std::string>(argv + 1, argv + argc));
  return RUN_ALL_TESTS();
}

// The join over many generated pairs of data sets, through the real tool:
//   zarvek_property_test [gtest options] <command that starts zarvek>...
//
// For every pair, each record of B must come out exactly once: its fields 2
// onward joined to the record of A that takes it (the n-th record of A with
// a key takes the n-th record of B with that key), or its line in the
// unmatched section, in file order. Every record of A has its joined line,
// in file order, and every cut record, and every record with fields beyond
// its data set's field count, is reported on the console. A result of data
// sets in strict CP932 is strict CP932 too: no cut splits a character.
//
// ZARVEK_PROPERTY_RUNS (default 500) and ZARVEK_PROPERTY_SEED choose the
// pairs; ZARVEK_PROPERTY_RUN=n repeats pair n alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "data_set_gen.h"
#include "support/sjis.h"
#include "tool_run.h"

namespace zarvek_property {
namespace {

using zarvek::testing::sjis;

constexpr std::size_t kRows = 3000;
constexpr unsigned kTimeLimitSeconds = 60;
const std::string kAnswers = "dataA.csv\ndataB.csv\n\n";

std::vector<std::string>& command() {
  static std::vector<std::string> words;
  return words;
}

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

std::string right_aligned(std::size_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() > width) return std::string(width, '*');
  return std::string(width - digits.size(), ' ') + digits;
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

std::size_t field_count(const DataSet& set) {
  return set.records.empty() ? 1 : set.records.back().fields.size();
}

// Fields first to last of a record, missing ones empty.
std::vector<std::string> fields_of(const Record& record, std::size_t first, std::size_t last) {
  std::vector<std::string> out;
  for (std::size_t f = first; f <= last; ++f) {
    out.push_back(f <= record.fields.size() ? record.fields[f - 1] : std::string());
  }
  return out;
}

std::string labels(char letter, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t x = from; x <= to; ++x) out += letter + std::to_string(x) + ",";
  return out;
}

std::string count_message(const std::string& letter, const DataSet& set) {
  const std::string label = sjis("→ データ" + letter + "は");
  std::size_t cut = 0;
  std::size_t first_cut = 0;
  for (std::size_t r = 0; r < set.records.size(); ++r) {
    if (set.records[r].cut && cut++ == 0) first_cut = r + 1;
  }
  std::string text = "\r\n" + std::string(10, ' ') + label + right_aligned(set.records.size(), 5) +
                     sjis(" 行ありました。") + "\r\n";
  if (cut > 0) {
    text += std::string(10, ' ') + label + right_aligned(cut, 5) +
            sjis(" 行が切り詰められました。最初は") + right_aligned(first_cut, 5) +
            sjis(" 行目です。") + "\r\n";
  }
  std::size_t beyond = 0;
  std::size_t first_beyond = 0;
  for (std::size_t r = 0; r < set.records.size(); ++r) {
    if (set.records[r].fields.size() > field_count(set) && beyond++ == 0) first_beyond = r + 1;
  }
  if (beyond > 0) {
    text += std::string(10, ' ') + label + right_aligned(beyond, 5) +
            sjis(" 行に最終行の項目数を超える項目があり、結果に出ません。最初は") +
            right_aligned(first_beyond, 5) + sjis(" 行目です。") + "\r\n";
  }
  return text;
}

// Which record of B each record of A takes, or -1: records pair off per key
// in file order.
std::vector<long> partners(const DataSet& a, const DataSet& b) {
  std::map<std::string, std::vector<std::size_t>> b_rows;
  for (std::size_t j = 0; j < b.records.size(); ++j) b_rows[b.records[j].fields[0]].push_back(j);
  std::map<std::string, std::size_t> taken;
  std::vector<long> partner;
  for (const Record& record : a.records) {
    const std::vector<std::size_t>& rows = b_rows[record.fields[0]];
    std::size_t& n = taken[record.fields[0]];
    partner.push_back(n < rows.size() ? static_cast<long>(rows[n++]) : -1);
  }
  return partner;
}

void check_overflow(const ToolRun& run, const DataSet& a) {
  const std::string overflow =
      "\r\n\r\n" + sjis(" あうっ！ データ数がメモリを超えました:") + " 3000\r\n";
  ASSERT_GE(run.out.size(), overflow.size());
  EXPECT_EQ(run.out.substr(run.out.size() - overflow.size()), overflow);
  if (a.records.size() > kRows) {
    EXPECT_FALSE(run.result_exists);
  } else {
    EXPECT_TRUE(run.result_exists);
    EXPECT_EQ(run.result, "") << "nothing is written before B is loaded";
  }
}

void check_console(const ToolRun& run, const DataSet& a, const DataSet& b, std::size_t unmatched) {
  const std::string prompt_a = sjis(" データＡ > ");
  std::string tail = count_message("Ａ", a) + "\r\n\r\n" + sjis(" データＢ > ") + "\r\n" +
                     std::string(10, ' ') + sjis("→ 結果は ") + "dataB.ZARVEK.csv  " +
                     sjis("に保存されます．") + "\r\n" + count_message("Ｂ", b);
  if (unmatched > 0) {
    tail += "\r\n" + std::string(10, ' ') + sjis("→ データＢで、Ａにマッチしなかったデータ数 > ") +
            right_aligned(unmatched, 3) + "\r\n";
  }
  tail += "\r\n\r\n" + std::string(10, ' ') + sjis("終了しました。リターンしてください・・・・") +
          "\r\n";
  std::size_t at = run.out.find(prompt_a);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(run.out.substr(at + prompt_a.size()), tail);
}

void check_join(const ToolRun& run, const DataSet& a, const DataSet& b) {
  const std::size_t ka = field_count(a);
  const std::size_t kb = field_count(b);
  const std::size_t na = a.records.size();
  const std::vector<long> partner = partners(a, b);
  std::vector<bool> joined(b.records.size(), false);
  for (long j : partner) {
    if (j >= 0) joined[static_cast<std::size_t>(j)] = true;
  }
  std::vector<std::size_t> unmatched;
  for (std::size_t j = 0; j < b.records.size(); ++j) {
    if (!joined[j]) unmatched.push_back(j);
  }
  ASSERT_NO_FATAL_FAILURE(check_console(run, a, b, unmatched.size()));

  ASSERT_TRUE(run.result_exists);
  ASSERT_GE(run.result.size(), 2u);
  ASSERT_EQ(run.result.substr(run.result.size() - 2), "\r\n");
  std::vector<std::string> lines = split(run.result.substr(0, run.result.size() - 2), "\r\n");
  const std::size_t expected_lines = 10 + na + (unmatched.empty() ? 0 : 5 + unmatched.size());
  ASSERT_EQ(lines.size(), expected_lines);
  EXPECT_EQ(lines[3], " NREAD of A  >  " + right_aligned(na, 11));
  EXPECT_EQ(lines[5], " NREAD of B  >  " + right_aligned(b.records.size(), 11));
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], "A1," + labels('A', 2, ka) + labels('B', 2, kb) + " ");

  // A joined line: A's fields 1 to kA, then B's fields 2 to kB of the
  // record it takes, or empty ones; each field ends with its comma.
  for (std::size_t i = 0; i < na; ++i) {
    SCOPED_TRACE("record " + std::to_string(i + 1) + " of A");
    std::vector<std::string> expected = fields_of(a.records[i], 1, ka);
    std::vector<std::string> from_b(kb - 1);
    if (partner[i] >= 0) from_b = fields_of(b.records[static_cast<std::size_t>(partner[i])], 2, kb);
    expected.insert(expected.end(), from_b.begin(), from_b.end());
    expected.push_back("");
    EXPECT_EQ(split(lines[10 + i], ","), expected) << lines[10 + i];
  }
  if (unmatched.empty()) return;

  const std::size_t at = 10 + na;
  EXPECT_EQ(lines[at], "");
  EXPECT_EQ(lines[at + 1], "");
  EXPECT_EQ(lines[at + 2], sjis("データＢで、Ａにマッチしなかったデータ数：") +
                               right_aligned(unmatched.size(), 3));
  EXPECT_EQ(lines[at + 3], "");
  EXPECT_EQ(lines[at + 4], "B1," + std::string(ka - 1, ',') + labels('B', 2, kb) + " ");
  // An unmatched line: B's key, kA - 1 empty columns, B's fields 2 to kB.
  for (std::size_t u = 0; u < unmatched.size(); ++u) {
    const Record& record = b.records[unmatched[u]];
    SCOPED_TRACE("record " + std::to_string(unmatched[u] + 1) + " of B");
    std::vector<std::string> expected = {record.fields[0]};
    expected.resize(ka);
    std::vector<std::string> rest = fields_of(record, 2, kb);
    expected.insert(expected.end(), rest.begin(), rest.end());
    expected.push_back("");
    EXPECT_EQ(split(lines[at + 5 + u], ","), expected) << lines[at + 5 + u];
  }
}

TEST(JoinProperty, EveryRecordOfBComesOutOnceBesideTheRightRecordOfA) {
  const std::uint64_t seed = env_number("ZARVEK_PROPERTY_SEED", 20170413);
  const std::uint64_t runs = env_number("ZARVEK_PROPERTY_RUNS", 500);
  const std::uint64_t only = env_number("ZARVEK_PROPERTY_RUN", 0);
  ToolDirectory dir;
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
    SCOPED_TRACE("pair " + std::to_string(n) + " of seed " + std::to_string(seed) + " (" +
                 std::to_string(a.records.size()) + " records of A with " + a.line_end + ", " +
                 std::to_string(b.records.size()) + " of B with " + b.line_end +
                 "); repeat it alone with ZARVEK_PROPERTY_SEED=" + std::to_string(seed) +
                 " ZARVEK_PROPERTY_RUN=" + std::to_string(n));

    ToolRun run = dir.run(command(), a.bytes, b.bytes, kAnswers, kTimeLimitSeconds);
    ASSERT_EQ(run.how, "exit status 0") << run.err;
    EXPECT_EQ(run.err, "");
    records += a.records.size() + b.records.size();
    if (a.records.size() > kRows || b.records.size() > kRows) {
      ++overflows;
      check_overflow(run, a);
    } else {
      check_join(run, a, b);
      // Cuts split no double-byte character.
      if (zarvek::testing::is_cp932(a.bytes) && zarvek::testing::is_cp932(b.bytes)) {
        EXPECT_TRUE(zarvek::testing::is_cp932(run.result)) << "the result is no strict CP932";
      }
    }
    if (::testing::Test::HasFailure()) {
      dir.keep();
      std::printf("files of the failing pair kept in %s/work\n", dir.path().c_str());
      return;
    }
  }
  std::printf("%zu records in %llu pairs, %zu of them stopped by overflow\n", records,
              static_cast<unsigned long long>(only ? 1 : runs), overflows);
}

}  // namespace
}  // namespace zarvek_property

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [gtest options] <command that starts zarvek>...\n", argv[0]);
    return 2;
  }
  std::vector<std::string> words(argv + 1, argv + argc);
  // The tool runs in its own directory: a relative path is made absolute.
  if (words[0].find('/') != std::string::npos && words[0][0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) words[0] = std::string(cwd) + "/" + words[0];
  }
  zarvek_property::command() = std::move(words);
  return RUN_ALL_TESTS();
}

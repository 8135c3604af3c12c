// None of the project's own Shift_JIS files, the examples, the benchmark
// data sets and the fuzz corpus, gives a line on how it was saved: loading
// each reports its count, and its cut records where it has some, no more.
// Saved as UTF-8 without a mark, those with names in Japanese give the
// UTF-8 line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "match/loader.h"
#include "support/memory_io.h"
#include "support/reference/console.h"
#include "support/reference/data_sets.h"
#include "support/sjis.h"

namespace zarvek {
namespace {

namespace fs = std::filesystem;
using tests::MemoryRecords;
using tests::MemorySink;

RecordTable no2;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> files_in(const fs::path& directory) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

// Loading bytes reports their count, their cut records and encoding, and
// no quoted cell split at a comma.
void expect_report(const std::string& bytes, Encoding encoding, const std::string& name) {
  const reference::RefDataSet ref = reference::read_data_set(bytes);
  ASSERT_FALSE(ref.overflows()) << name;
  MemoryRecords source(bytes);
  MemorySink console;
  LoadReport shape;
  FailureText cause;
  ASSERT_EQ(load(source, no2, DataSetLetter::kB, console, Look::kTaken, &shape, &cause),
            Loaded::kComplete)
      << name;
  EXPECT_EQ(console.text,
            reference::count_message('B', static_cast<std::int64_t>(ref.records.size())))
      << name;
  EXPECT_EQ(shape.cut_count, ref.cut_count) << name;
  EXPECT_EQ(shape.first_cut, ref.first_cut) << name;
  EXPECT_EQ(shape.findings.encoding, encoding) << name;
  EXPECT_EQ(shape.findings.split_quoted_count, 0) << name;
}

void expect_no_finding(const std::string& bytes, const std::string& name) {
  expect_report(bytes, Encoding::kNoFinding, name);
}

TEST(OwnFiles, RaiseNoFinding) {
  const fs::path source_dir = ZARVEK_SOURCE_DIR;
  std::vector<fs::path> files = {source_dir / "examples/dataA.csv",
                                 source_dir / "examples/dataB.csv"};
  for (const fs::path& file : files) ASSERT_TRUE(fs::is_regular_file(file)) << file;
  for (const fs::path& file : files_in(source_dir / "fuzz/corpus/load")) files.push_back(file);
  for (const fs::path& file : files) expect_no_finding(read_file(file), file.string());

  // A join input holds data sets A and B around a separator, or one data
  // set that serves as both.
  const std::string separator = "%%B%%";
  for (const fs::path& file : files_in(source_dir / "fuzz/corpus/join")) {
    const std::string input = read_file(file);
    const std::size_t at = input.find(separator);
    expect_no_finding(input.substr(0, at), file.string() + " A");
    if (at != std::string::npos) {
      expect_no_finding(input.substr(at + separator.size()), file.string() + " B");
    }
  }
}

// The build writes them with Python; a build without it has none.
TEST(OwnFiles, BenchmarkDataSetsRaiseNoFinding) {
  const fs::path bench_dir = ZARVEK_BENCH_DATA_SETS;
  if (bench_dir.empty()) {
    GTEST_SKIP() << "no benchmark data sets: Python 3 was not found when the build was configured";
  }
  for (const char* shape : {"typical", "worst"}) {
    for (const char* name : {"a.csv", "b.csv"}) {
      const fs::path file = bench_dir / shape / name;
      ASSERT_TRUE(fs::is_regular_file(file)) << file;
      expect_no_finding(read_file(file), file.string());
    }
  }
}

TEST(OwnFiles, SavedAsUtf8GiveTheLine) {
  const fs::path source_dir = ZARVEK_SOURCE_DIR;
  const fs::path bench_dir = ZARVEK_BENCH_DATA_SETS;
  std::vector<fs::path> files = {source_dir / "examples/dataA.csv",
                                 source_dir / "fuzz/corpus/load/sjis-crlf.csv"};
  // Without Python the build wrote no benchmark data sets.
  if (!bench_dir.empty()) {
    files.push_back(bench_dir / "typical/a.csv");
    files.push_back(bench_dir / "typical/b.csv");
  }
  for (const fs::path& file : files) {
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    expect_report(tests::utf8(read_file(file)), Encoding::kUtf8, file.string());
  }
}

}  // namespace
}  // namespace zarvek

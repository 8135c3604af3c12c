// Fuzzes the whole join in memory. The input holds data set A's bytes, the
// separator %%B%%, then data set B's bytes (without a separator both data
// sets are the whole input). Both are loaded, the result file is written
// into memory, and its bytes are checked line by line:
//
//   - eight header lines, an empty line and the column label line;
//   - exactly nA joined lines, each ending with a comma and holding exactly
//     kA + kB - 1 commas;
//   - when U > 0: two empty lines, the count line, an empty line, the
//     unmatched label line and U lines, each holding kA + kB - 1 commas;
//   - nothing else, and no CR or LF inside a line.
//
// The comma counts are exact: fields are cut at commas, so no field holds
// one. Beyond the counts, every data line must equal the one that the plain
// join of the shared reference builds, the B records marked taken plus the
// U unmatched ones must make nB, the console must hold the unmatched count
// and, when the reference finds records of A with keys typed otherwise, its
// line on them, and loading and writing again must give the same bytes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "codec/text.h"
#include "match/loader.h"
#include "match/matching.h"
#include "match/result_file.h"
#include "match/tables.h"
#include "run/notes.h"
#include "support/memory_io.h"
#include "support/reference/console.h"
#include "support/reference/data_sets.h"
#include "support/reference/join.h"
#include "support/reference/result_file.h"

namespace zarvek::fuzz {
namespace {

using namespace reference;
using tests::MemoryRecords;
using tests::MemorySink;

constexpr std::string_view kSeparator = "%%B%%";
constexpr std::string_view kNameA = "dataA.csv";
constexpr std::string_view kNameB = "dataB.csv";
constexpr std::string_view kResultName = "dataB.ZARVEK.csv";

RecordTable no;
RecordTable no2;
Pairing pairing;
KeyIndex index;

struct Run {
  bool complete = false;  // both data sets loaded without overflow
  std::string file;
  std::string console;
  std::string fixed_console;  // the same without the notes
  std::int32_t taken = 0;     // records of B marked as joined
};

Run join_in_memory(const std::string& a_bytes, const std::string& b_bytes, std::size_t chunk) {
  MemoryRecords a_source(a_bytes, chunk);
  MemoryRecords b_source(b_bytes, chunk);
  MemorySink loading;
  LoadReport a;
  LoadReport b;
  FailureText cause;
  Run run;
  if (load(a_source, no, DataSetLetter::kA, loading, Look::kTaken, &a, &cause) !=
          Loaded::kComplete ||
      load(b_source, no2, DataSetLetter::kB, loading, Look::kTaken, &b, &cause) !=
          Loaded::kComplete) {
    return run;
  }
  NameField name_a;
  NameField name_b;
  set_text(&name_a, kNameA);
  set_text(&name_b, kNameB);
  MemorySink file;
  MemorySink console;
  match(no, a, no2, b, pairing, index);
  const ResultWritten written =
      write_result(ResultNames{name_a, name_b, kResultName}, no, a, no2, b, pairing, file, console);
  FUZZ_CHECK(written.whole);
  run.fixed_console = console.text;
  // The notes that follow the count on a person's console.
  if (written.unmatched_told > 0) {
    Notes notes(console, NotesMode::kWritten);
    notes.unmatched_in_full(written.unmatched_told);
    notes.near_keys(no, a, no2, b, pairing, index);
  }
  run.complete = true;
  run.file = std::move(file.text);
  run.console = std::move(console.text);
  for (std::int32_t j = 0; j < b.count; ++j) run.taken += pairing.taken[j] ? 1 : 0;
  return run;
}

// The file's lines without their CR LF; every line must end with one.
std::vector<std::string> lines_of(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < file.size()) {
    std::size_t end = file.find("\r\n", start);
    FUZZ_CHECK(end != std::string::npos);
    std::string line = file.substr(start, end - start);
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    lines.push_back(std::move(line));
    start = end + 2;
  }
  return lines;
}

std::size_t commas(const std::string& line) {
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), ','));
}

void check_result(const Run& run, const RefDataSet& a, const RefDataSet& b) {
  const RefResult ref = join(a, b);
  const std::int32_t ka = a.field_count();
  const std::int32_t kb = b.field_count();
  const std::size_t na = a.records.size();
  const std::size_t nb = b.records.size();
  const std::size_t u = ref.unmatched.size();
  const std::size_t data_commas = static_cast<std::size_t>(ka + kb - 1);

  // The whole file, header block and label lines included, as the
  // reference lays it out.
  ResultFile expected;
  expected.typed_a = std::string(kNameA);
  expected.typed_b = std::string(kNameB);
  expected.result_name = std::string(kResultName);
  expected.count_a = static_cast<std::int64_t>(na);
  expected.count_b = static_cast<std::int64_t>(nb);
  expected.labels = label_line(ka, kb);
  expected.joined = ref.joined;
  expected.unmatched_labels = unmatched_label_line(ka, kb);
  expected.unmatched = ref.unmatched;
  FUZZ_CHECK(run.file == result_file_bytes(expected));

  const std::vector<std::string> lines = lines_of(run.file);
  FUZZ_CHECK(lines.size() == 10 + na + (u > 0 ? 5 + u : 0));

  for (std::size_t i = 0; i < na; ++i) {
    const std::string& line = lines[10 + i];
    FUZZ_CHECK(commas(line) == data_commas);
    FUZZ_CHECK(line.back() == ',');
  }

  // Every record of B is either joined (and marked) or listed once.
  FUZZ_CHECK(static_cast<std::size_t>(run.taken) + u == nb);
  if (u == 0) {
    FUZZ_CHECK(run.console.empty());
    FUZZ_CHECK(run.fixed_console.empty());
    return;
  }
  for (std::size_t j = 0; j < u; ++j) {
    FUZZ_CHECK(commas(lines[10 + na + 5 + j]) == data_commas);
  }
  const RefNearKeys near = near_keys(a, b);
  FUZZ_CHECK(run.console == after_join(static_cast<std::int64_t>(u), near, RefNotes::kWritten));
  FUZZ_CHECK(run.fixed_console ==
             after_join(static_cast<std::int64_t>(u), near, RefNotes::kLeftOut));
}

}  // namespace
}  // namespace zarvek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarvek::fuzz;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t separator = input.find(kSeparator);
  const std::string a_bytes = input.substr(0, separator);
  const std::string b_bytes =
      separator == std::string::npos ? input : input.substr(separator + kSeparator.size());

  const RefDataSet a = read_data_set(a_bytes);
  const RefDataSet b = read_data_set(b_bytes);
  const Run first = join_in_memory(a_bytes, b_bytes, a_bytes.size() + b_bytes.size() + 1);
  FUZZ_CHECK(first.complete == (!a.overflows() && !b.overflows()));
  if (!first.complete) return 0;
  check_result(first, a, b);

  // The tables and the pairing keep what the first run left; loading and
  // joining again must wipe every trace of it.
  const Run second = join_in_memory(a_bytes, b_bytes, 1 + size % 5);
  FUZZ_CHECK(second.complete);
  FUZZ_CHECK(second.file == first.file);
  FUZZ_CHECK(second.console == first.console);
  return 0;
}

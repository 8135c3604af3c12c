// Fuzzes reading, splitting and loading one data set file: the input is the
// file's bytes. Loads them twice, once in one read into table A and once in
// reads of a few bytes into table B, and checks both against the shared
// reference: the records, their fields, the counts, the report of cut
// records and the console text. Rows that loading must not touch are filled
// with a guard and checked afterwards. A third load from a source whose last
// read fails must end in a failure, keeping the records read before it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "check.h"
#include "codec/text.h"
#include "match/loader.h"
#include "match/tables.h"
#include "run/notes.h"
#include "support/memory_io.h"
#include "support/reference/console.h"
#include "support/reference/data_sets.h"

namespace zarvek::fuzz {
namespace {

using namespace reference;
using tests::MemoryRecords;
using tests::MemorySink;

constexpr std::size_t kRows = kTableRows;

constexpr char kGuard = '\x01';

RecordTable table_a;
RecordTable table_b;

constexpr FieldBounds kGuardBounds{kGuard, kGuard};

void guard_rows(RecordTable& table, std::size_t from, std::size_t to) {
  for (std::size_t r = from; r < to; ++r) {
    table[r].record.fill(kGuard);
    table[r].boundary_count = kGuard;
    table[r].fields.fill(kGuardBounds);
  }
}

bool is_guard(const Row& row) {
  return std::all_of(row.record.begin(), row.record.end(), [](char c) { return c == kGuard; }) &&
         row.boundary_count == kGuard &&
         std::all_of(row.fields.begin(), row.fields.end(), [](const FieldBounds& bounds) {
           return bounds.start == kGuard && bounds.length == kGuard;
         });
}

// Whether row holds the record's fields, and only those: each one's bounds
// lie within the record and mark its bytes.
bool holds(const Row& row, const RefRecord& record) {
  if (row.boundary_count != static_cast<std::int32_t>(record.fields.size()) + 1) return false;
  for (std::size_t c = 0; c < row.fields.size(); ++c) {
    if (row.fields[c].start + row.fields[c].length > kRecordBytes) return false;
    const std::string expected = c < record.fields.size() ? record.fields[c] : std::string();
    if (row.field(static_cast<int>(c)) != expected) return false;
  }
  return true;
}

char letter_of(DataSetLetter letter) { return letter == DataSetLetter::kA ? 'A' : 'B'; }

// Hands out the bytes in reads of a few, then fails where the end would be.
class FailingBytes final : public ByteSource {
 public:
  explicit FailingBytes(const std::string& bytes) : bytes_(bytes) {}
  long read(char* out, std::size_t capacity) override {
    if (position_ == bytes_.size()) return -1;
    std::size_t count = std::min({capacity, std::size_t{3}, bytes_.size() - position_});
    std::memcpy(out, bytes_.data() + position_, count);
    position_ += count;
    return static_cast<long>(count);
  }

 private:
  const std::string& bytes_;
  std::size_t position_ = 0;
};

class FailingRecords final : public RecordSource {
 public:
  explicit FailingRecords(const std::string& bytes) : bytes_(bytes), reader_(bytes_) {}
  RecordRead next(Record& record, bool* cut, FailureText* cause) override {
    RecordRead got = reader_.next(record, cut);
    if (got == RecordRead::kFailed) cause->add("Input/output error");
    return got;
  }
  Encoding encoding() const override { return reader_.encoding(); }

 private:
  FailingBytes bytes_;
  RecordReader reader_;
};

struct Loading {
  Loaded loaded;
  LoadReport shape;
  std::string console;
};

// Loads as the run does, with the notes that follow on the console when
// they are written, and the looks that serve them alone only then.
Loading load_into(RecordTable& table, const std::string& bytes, std::size_t chunk,
                  DataSetLetter letter, NotesMode mode) {
  MemoryRecords source(bytes, chunk);
  MemorySink console;
  Notes notes(console, mode);
  Loading out;
  FailureText cause;
  out.loaded = load(source, table, letter, console, notes.looks(), &out.shape, &cause);
  if (out.loaded == Loaded::kComplete) {
    notes.cut_records(letter, out.shape);
    notes.findings(letter, out.shape.findings);
  } else if (out.loaded == Loaded::kOverflow) {
    notes.overflowing_data_set(letter);
  }
  out.console = console.text;
  return out;
}

void check_loading(const Loading& got, const RecordTable& table, const RefDataSet& ref,
                   DataSetLetter letter, RefNotes notes) {
  FUZZ_CHECK(got.loaded != Loaded::kFailed);
  FUZZ_CHECK((got.loaded == Loaded::kOverflow) == ref.overflows());
  const std::size_t rows = std::min(ref.records.size(), kRows);
  FUZZ_CHECK(got.shape.count == static_cast<std::int32_t>(rows));
  if (got.loaded == Loaded::kOverflow) {
    FUZZ_CHECK(got.console == overflow_message() + (notes == RefNotes::kWritten
                                                        ? overflow_note(letter_of(letter))
                                                        : std::string()));
  } else {
    FUZZ_CHECK(got.shape.boundary_count >= 2 && got.shape.boundary_count <= 7);
    FUZZ_CHECK(got.shape.fields() == ref.field_count());
    FUZZ_CHECK(got.shape.cut_count == ref.cut_count);
    FUZZ_CHECK(got.shape.first_cut == ref.first_cut);
    FUZZ_CHECK(got.console == load_report(letter_of(letter), ref, notes));
  }
  for (std::size_t r = 0; r < rows; ++r) FUZZ_CHECK(holds(table[r], ref.records[r]));
  if (rows < kRows) FUZZ_CHECK(is_guard(table[rows]));
}

}  // namespace
}  // namespace zarvek::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace zarvek::fuzz;
  guard_rows(table_a, 0, kRows);
  guard_rows(table_b, 0, kRows);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarvek;
  using namespace zarvek::fuzz;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const RefDataSet ref = read_data_set(bytes);

  Loading whole =
      load_into(table_a, bytes, bytes.size() + 1, DataSetLetter::kA, NotesMode::kWritten);
  check_loading(whole, table_a, ref, DataSetLetter::kA, RefNotes::kWritten);

  // Line ends that fall across reads must give the same records, and so
  // must loading without the notes' looks, every other input.
  const bool noted = size % 2 == 0;
  Loading pieces = load_into(table_b, bytes, 1 + size % 7, DataSetLetter::kB,
                             noted ? NotesMode::kWritten : NotesMode::kLeftOut);
  check_loading(pieces, table_b, ref, DataSetLetter::kB,
                noted ? RefNotes::kWritten : RefNotes::kLeftOut);
  FUZZ_CHECK(pieces.shape.boundary_count == whole.shape.boundary_count);

  // A read that fails ends loading with a failure, after the records
  // before it, unless the table overflowed first.
  const std::size_t rows = std::min(ref.records.size(), kRows);
  guard_rows(table_b, 0, rows);
  {
    FailingRecords source(bytes);
    MemorySink console;
    LoadReport shape;
    FailureText cause;
    Loaded loaded = load(source, table_b, DataSetLetter::kB, console, Look::kTaken, &shape, &cause);
    // The record that overflows must be read whole before the failure.
    const bool overflows =
        ref.records.size() > kRows + 1 || (ref.records.size() == kRows + 1 && ref.last_ended);
    FUZZ_CHECK(loaded == (overflows ? Loaded::kOverflow : Loaded::kFailed));
    if (loaded == Loaded::kFailed) {
      FUZZ_CHECK(console.text.empty());
      FUZZ_CHECK(cause.view() == "Input/output error");
    }
    FUZZ_CHECK(shape.count >= 0 && static_cast<std::size_t>(shape.count) <= ref.records.size());
    for (std::int32_t r = 0; r < shape.count; ++r) FUZZ_CHECK(holds(table_b[r], ref.records[r]));
  }

  guard_rows(table_a, 0, rows);
  guard_rows(table_b, 0, rows);
  return 0;
}

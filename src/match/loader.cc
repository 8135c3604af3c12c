#include "match/loader.h"

#include <cstdint>

#include "codec/toriwake.h"
#include "match/findings.h"
#include "run/io/texts.h"

namespace zarvek {
namespace {

void write_overflow(Sink& console) {
  Lines(console).end().end().text(texts::kOverflow).number(kTableRows, 5).end();
}

void write_count(Sink& console, DataSetLetter letter, const DataSetShape& shape,
                 const Findings& findings) {
  std::string_view label = letter == DataSetLetter::kA ? texts::kCountA : texts::kCountB;
  Lines lines(console);
  lines.end().blanks(10).text(label).number(shape.count, 5).text(texts::kCountTail).end();
  if (shape.cut_count > 0) {
    lines.blanks(10).text(label).number(shape.cut_count, 5).text(texts::kCutTail);
    lines.number(shape.first_cut, 5).text(texts::kCutFirstTail).end();
  }
  write_findings(lines, label, findings);
}

}  // namespace

template <std::size_t Columns>
Loaded load(RecordSource& source, RecordTable<Columns>& table, DataSetLetter letter, Sink& console,
            DataSetShape* shape, FailureText* cause) {
  static_assert(Columns >= kFieldsPerRecord, "a row holds a record's six fields");
  *shape = DataSetShape{};
  Record record;
  bool line_cut = false;
  Findings findings;
  for (;;) {
    RecordRead got = source.next(record, &line_cut, cause);
    if (got == RecordRead::kFailed) return Loaded::kFailed;
    if (got == RecordRead::kEnd) break;
    if (shape->count == kTableRows) {
      write_overflow(console);
      return Loaded::kOverflow;
    }
    std::array<Field, Columns>& row = table[shape->count++];
    std::int32_t m = 0;
    bool fields_cut = false;
    // The record is split straight into its row: toriwake blanks all six
    // columns first, so those beyond this record's fields are blank.
    toriwake(m, record, row, &fields_cut);
    if (m > shape->boundary_count) shape->boundary_count = m;
    if (line_cut || fields_cut) {
      if (shape->cut_count++ == 0) shape->first_cut = shape->count;
    }
    findings.look_at(record, shape->count);
  }
  findings.encoding = source.encoding();
  write_count(console, letter, *shape, findings);
  return Loaded::kComplete;
}

template Loaded load(RecordSource&, TableA&, DataSetLetter, Sink&, DataSetShape*, FailureText*);
template Loaded load(RecordSource&, TableB&, DataSetLetter, Sink&, DataSetShape*, FailureText*);

}  // namespace zarvek

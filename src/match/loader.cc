/*
 * Loads one data set from a record source into a row table, splitting each record into fields as
 * it goes. It fills a report of the count, cuts, widest boundary count and, when asked,
 * quoted-cell findings. It ends with the count line, or with an overflow line once more than
 * kTableRows records arrive.
 */
#include "match/loader.h"

#include <cstdint>

#include "codec/toriwake.h"
#include "match/texts.h"

namespace zarvek {

std::string_view label_of(DataSetLetter letter) {
  return letter == DataSetLetter::kA ? texts::kCountA : texts::kCountB;
}

Loaded load(RecordSource& source, RecordTable& table, DataSetLetter letter, Sink& console,
            Look quoted_cells, LoadReport* report, FailureText* cause) {
  *report = LoadReport{};
  Lines lines(console);
  Record record;
  bool line_cut = false;
  for (;;) {
    RecordRead got = source.next(record, &line_cut, cause);
    if (got == RecordRead::kFailed) return Loaded::kFailed;
    if (got == RecordRead::kEnd) break;
    // Checked only once another record has arrived, so exactly 3000 records load completely and
    // the 3001st is never stored.
    if (report->count == kTableRows) {
      lines.end().end().text(texts::kOverflow).number(kTableRows, 5).end();
      return Loaded::kOverflow;
    }
    Row& row = table[report->count++];
    row.record = record;
    bool fields_cut = false;
    toriwake(row.boundary_count, row.record, row.fields, &fields_cut);
    if (row.boundary_count > report->boundary_count) report->boundary_count = row.boundary_count;
    if (line_cut || fields_cut) {
      // count has already been incremented, so first_cut is 1-based.
      if (report->cut_count++ == 0) report->first_cut = report->count;
    }
    if (quoted_cells == Look::kTaken) report->findings.look_at(record, line_cut, report->count);
  }
  report->findings.encoding = source.encoding();
  lines.end().blanks(kLabelIndent).text(label_of(letter)).number(report->count, 5);
  lines.text(texts::kCountTail).end();
  return Loaded::kComplete;
}

}  // namespace zarvek

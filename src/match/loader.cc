#include "match/loader.h"

#include <cstdint>

#include "codec/toriwake.h"
#include "match/findings.h"
#include "match/texts.h"

namespace zarvek {
namespace {

std::string_view label_of(DataSetLetter letter) {
  return letter == DataSetLetter::kA ? texts::kCountA : texts::kCountB;
}

void write_overflow(Sink& console, DataSetLetter letter, Notes notes) {
  Lines lines(console);
  lines.end().end().text(texts::kOverflow).number(kTableRows, 5).end();
  if (notes == Notes::kLeftOut) return;
  lines.blanks(10).text(label_of(letter)).number(kTableRows, 5).text(texts::kOverflowTail).end();
}

void write_count(Sink& console, DataSetLetter letter, Notes notes, const LoadReport& report,
                 const Findings& findings) {
  std::string_view label = label_of(letter);
  Lines lines(console);
  lines.end().blanks(10).text(label).number(report.count, 5).text(texts::kCountTail).end();
  if (notes == Notes::kLeftOut) return;
  if (report.cut_count > 0) {
    lines.blanks(10).text(label).number(report.cut_count, 5).text(texts::kCutTail);
    lines.number(report.first_cut, 5).text(texts::kCutFirstTail).end();
  }
  write_findings(lines, label, findings);
}

}  // namespace

Loaded load(RecordSource& source, RecordTable& table, DataSetLetter letter, Sink& console,
            Notes notes, LoadReport* report, FailureText* cause) {
  *report = LoadReport{};
  Record record;
  bool line_cut = false;
  Findings findings;
  for (;;) {
    RecordRead got = source.next(record, &line_cut, cause);
    if (got == RecordRead::kFailed) return Loaded::kFailed;
    if (got == RecordRead::kEnd) break;
    if (report->count == kTableRows) {
      write_overflow(console, letter, notes);
      return Loaded::kOverflow;
    }
    Row& row = table[report->count++];
    row.record = record;
    bool fields_cut = false;
    toriwake(row.boundary_count, row.record, row.fields, &fields_cut);
    if (row.boundary_count > report->boundary_count) report->boundary_count = row.boundary_count;
    if (line_cut || fields_cut) {
      if (report->cut_count++ == 0) report->first_cut = report->count;
    }
    // Only the notes tell of quoted cells.
    if (notes == Notes::kWritten) findings.look_at(record, line_cut, report->count);
  }
  findings.encoding = source.encoding();
  write_count(console, letter, notes, *report, findings);
  return Loaded::kComplete;
}

}  // namespace zarvek

/*
 * Writes the tool's notes to the console, each from a method called after the dialogue step it
 * follows. Every method first checks written() and returns without writing anything when the notes
 * are left out. Each note is built item by item with Lines on the shared console sink: labels sit
 * at kLabelIndent, second lines at kNoteSecondLineIndent, and counts are right-aligned in five
 * columns, so a count above 99999 shows as five asterisks. looks() passes the same decision to the
 * reader, so a run without notes also skips the passes over the data that only the notes use.
 */
#include "run/notes.h"

#include <string_view>

#include "match/near_keys.h"
#include "run/explanation.h"
#include "run/texts.h"

namespace zarvek {

bool Notes::written() const { return mode_ == NotesMode::kWritten; }

Look Notes::looks() const { return written() ? Look::kTaken : Look::kSkipped; }

void Notes::arguments_ignored(int argument_count) {
  // main() passes zero when the program got no arguments beyond its own name, and zero writes
  // nothing here.
  if (!written() || argument_count == 0) return;
  Lines(console_).blanks(kLabelIndent).text(texts::kArgumentsIgnored).end();
}

void Notes::cut_records(DataSetLetter letter, const LoadReport& report) {
  if (!written() || report.cut_count == 0) return;
  Lines lines(console_);
  lines.blanks(kLabelIndent).text(label_of(letter)).number(report.cut_count, 5);
  lines.text(texts::kCutTail).number(report.first_cut, 5).text(texts::kCutFirstTail).end();
}

void Notes::findings(DataSetLetter letter, const Findings& findings) {
  if (!written()) return;
  std::string_view encoding;
  switch (findings.encoding) {
    case Encoding::kNoFinding:
      break;
    case Encoding::kUtf8Mark:
      encoding = texts::kUtf8MarkTail;
      break;
    case Encoding::kUtf16Mark:
      encoding = texts::kUtf16MarkTail;
      break;
    case Encoding::kUtf8:
      encoding = texts::kUtf8Tail;
      break;
  }
  Lines lines(console_);
  const std::string_view label = label_of(letter);
  // kNoFinding leaves encoding empty, so no encoding lines are written and only the split-quoted
  // lines can follow.
  if (!encoding.empty()) {
    lines.blanks(kLabelIndent).text(label).text(encoding).end();
    lines.blanks(kNoteSecondLineIndent).text(texts::kSaveAsCsv).end();
  }
  if (findings.split_quoted_count > 0) {
    lines.blanks(kLabelIndent).text(label).number(findings.split_quoted_count, 5);
    lines.text(texts::kSplitQuotedTail).end();
    lines.blanks(kNoteSecondLineIndent).text(texts::kSplitQuotedFirst);
    lines.number(findings.first_split_quoted, 5).text(texts::kSplitQuotedFirstTail).end();
  }
}

void Notes::overflowing_data_set(DataSetLetter letter) {
  if (!written()) return;
  Lines lines(console_);
  lines.blanks(kLabelIndent).text(label_of(letter)).number(kTableRows, 5);
  lines.text(texts::kOverflowTail).end();
  // B's prompt was followed by the result file's name, as if it were saved.
  if (letter == DataSetLetter::kB) {
    lines.blanks(kNoteSecondLineIndent).text(texts::kOverflowNothingSaved).end();
  }
}

void Notes::unmatched_in_full(std::int32_t unmatched) {
  // Three columns hold at most 999. A count of 1000 would show as *** in the count message, so
  // only then is the full count written.
  if (!written() || unmatched <= 999) return;  // shown as *** in three columns
  Lines lines(console_);
  lines.blanks(kLabelIndent).text(texts::kUnmatchedInFull).number(unmatched, 5);
  lines.text(texts::kUnmatchedInFullTail).end();
}

void Notes::near_keys(const RecordTable& no, const LoadReport& a, const RecordTable& no2,
                      const LoadReport& b, const Pairing& pairing, const KeyIndex& index) {
  if (!written()) return;
  // The near-key search runs only after the written() check, so a run without notes never pays for
  // it.
  const NearKeys near = find_near_keys(no, a, no2, b, pairing, index);
  if (near.count == 0) return;
  Lines lines(console_);
  lines.blanks(kLabelIndent).text(label_of(DataSetLetter::kA)).number(near.count, 5);
  lines.text(texts::kNearKeysTail).end();
  lines.blanks(kNoteSecondLineIndent).text(texts::kNearKeysKinds).number(near.first, 5);
  lines.text(texts::kNearKeysFirstTail).end();
}

void Notes::marked_name(std::string_view tried) {
  if (!written() || !begins_with_utf8_mark(tried)) return;
  // end() before any text writes an empty line, so the explanation stands one line below the
  // diagnostic.
  Lines(console_).end().text(texts::kExplainMarkedName).end();
}

void Notes::line_at_wait(bool window_closes_with_run) {
  if (!written()) return;
  Lines lines(console_);
  if (window_closes_with_run) {
    write_enter_closes(lines, {});
  } else {
    lines.blanks(kLabelIndent).text(texts::kEnterEnds).end();
  }
}

}  // namespace zarvek

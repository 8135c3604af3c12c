// The notes: the tool's own lines for a person reading the console, beside
// the fixed dialogue. A program that reads console output gets the fixed
// bytes alone, so every note is written here and nowhere else, each after
// the fixed step it follows, and written only when the run's decision (see
// notes_for()) says so. The looks at the data that serve only the notes are
// skipped when they are left out.
#pragma once

#include <cstdint>
#include <string_view>

#include "match/loader.h"
#include "match/matching.h"
#include "match/tables.h"
#include "run/notes_switch.h"
#include "run/record_io/lines.h"
#include "run/record_io/record_reader.h"

namespace zarvek {

class Notes {
 public:
  Notes(Sink& console, NotesMode mode) : console_(console), mode_(mode) {}

  // Whether the looks that cost a pass over a data set's bytes are taken:
  // the encoding check and the look for quoted cells split at a comma.
  Look looks() const;

  // Before the first prompt: names are typed at the prompts, when the
  // program was given arguments (argument_count of them, the program's own
  // name not counted).
  void arguments_ignored(int argument_count);
  // After the count message: how many records the limits cut, and which
  // came first.
  void cut_records(DataSetLetter letter, const LoadReport& report);
  // After those: two lines for each finding, what the bytes show and what
  // to do.
  void findings(DataSetLetter letter, const Findings& findings);
  // After the overflow stop: which data set holds too many records; for B,
  // that the result file got nothing.
  void overflowing_data_set(DataSetLetter letter);
  // After the unmatched count: that count in full, when it needs more than
  // its three columns.
  void unmatched_in_full(std::int32_t unmatched);
  // After that: the records of A whose keys differ from those of B's
  // left-over records only in how they were typed (see find_near_keys(),
  // which runs only when the notes are written).
  void near_keys(const RecordTable& no, const LoadReport& a, const RecordTable& no2,
                 const LoadReport& b, const Pairing& pairing, const KeyIndex& index);
  // After the diagnostic of a data set that could not be opened: that the
  // answers file was saved with the UTF-8 mark, when tried, the name, begins
  // with it (the diagnostic shows the mark as nothing).
  void marked_name(std::string_view tried);
  // After the two "Oh No>" lines, before the wait: that Enter ends the run,
  // or, in a window that closes with the run, the held window's line after
  // an empty line.
  void line_at_wait(bool window_closes_with_run);

 private:
  bool written() const;

  Sink& console_;
  NotesMode mode_;
};

}  // namespace zarvek

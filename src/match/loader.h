// Loading a data set file into its record table, with the count message on
// the console.
#pragma once

#include <string_view>

#include "match/notes.h"
#include "match/tables.h"
#include "run/record_io/lines.h"
#include "run/record_io/record_reader.h"

namespace zarvek {

enum class Loaded {
  kComplete,  // every record is in the table
  kOverflow,  // a record beyond the table's rows: the run stops
  kFailed,    // reading failed; cause holds why
};

// Which data set is loaded, for the console messages.
enum class DataSetLetter { kA, kB };

// Reads every record of source into a row of table, with the bounds of its
// fields, and writes the count message on console; with notes, then the
// line on cut records and a line for each sign that the file was not saved
// as Shift_JIS CSV. The data set's field count is the largest of its
// records'; a data set of no records has one field. At overflow, writes
// the overflow message instead, with notes the line that names the data
// set.
Loaded load(RecordSource& source, RecordTable& table, DataSetLetter letter, Sink& console,
            Notes notes, LoadReport* report, FailureText* cause);

}  // namespace zarvek

// Loading a data set file into its record table, with the count message on
// the console.
#pragma once

#include <string_view>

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

// The label that leads the console lines on a data set ("→ データＡは").
std::string_view label_of(DataSetLetter letter);

// Reads every record of source into a row of table, with the bounds of its
// fields, and writes the count message on console; report holds the count,
// the field count, the records cut and, with quoted_cells taken, the
// records whose quoted cell a comma split, and source's encoding. The data
// set's field count is the largest of its records'; a data set of no
// records has one field. At overflow, writes the overflow message instead.
Loaded load(RecordSource& source, RecordTable& table, DataSetLetter letter, Sink& console,
            Look quoted_cells, LoadReport* report, FailureText* cause);

}  // namespace zarvek

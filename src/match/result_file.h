// The result file: a header block naming both data sets, the column label
// line, one joined line per record of A, then the records of B that joined
// nothing, under their own count and label line.
#pragma once

#include <string_view>

#include "codec/text.h"
#include "match/tables.h"
#include "run/io/lines.h"

namespace zarvek {

struct ResultNames {
  const NameField& a;       // as typed, all 80 bytes
  const NameField& b;       // as typed, all 80 bytes
  std::string_view result;  // the result file's name at its exact length
};

// Joins the tables into pairing (see match()) and writes the result file on
// result; the number of unjoined B records also goes to console when there
// are any, with the line on records of A whose keys differ from theirs only
// in how they were typed (see find_near_keys()). Stops after the first
// line when result has failed, and returns false then; stops after the
// console's lines when console has failed.
bool write_result(const ResultNames& names, const TableA& no, const DataSetShape& a,
                  const TableB& no2, const DataSetShape& b, Pairing& pairing, Sink& result,
                  Sink& console);

}  // namespace zarvek

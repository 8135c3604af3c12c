// The result file: a header block naming both data sets, the column label
// line, one joined line per record of A, then the records of B that joined
// nothing, under their own count and label line.
#pragma once

#include <string_view>

#include "codec/text.h"
#include "match/matching.h"
#include "match/notes.h"
#include "match/tables.h"
#include "run/record_io/lines.h"

namespace zarvek {

struct ResultNames {
  const NameField& a;       // as typed, all 80 bytes
  const NameField& b;       // as typed, all 80 bytes
  std::string_view result;  // the result file's name at its exact length
};

// Writes the result file of the tables joined into pairing and index (see
// match()) on result; the number of unjoined B records also goes to console when there
// are any, with notes followed by that number in full when it needs more
// than its three columns, and by the line on records of A whose keys differ
// from theirs only in how they were typed (see find_near_keys(), which
// runs only then). Stops after the first line when result has failed, and
// returns false then; a console that fails stops nothing, so that the
// result is whole.
bool write_result(const ResultNames& names, const RecordTable& no, const LoadReport& a,
                  const RecordTable& no2, const LoadReport& b, const Pairing& pairing,
                  const KeyIndex& index, Sink& result, Sink& console, Notes notes);

}  // namespace zarvek

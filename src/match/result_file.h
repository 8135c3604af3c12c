// The result file: a header block naming both data sets, the column label
// line, one joined line per record of A, then the records of B that joined
// nothing, under their own count and label line.
#pragma once

#include <cstdint>
#include <string_view>

#include "codec/text.h"
#include "match/tables.h"
#include "run/record_io/lines.h"

namespace zarvek {

struct ResultNames {
  const NameField& a;       // as typed, all 80 bytes
  const NameField& b;       // as typed, all 80 bytes
  std::string_view result;  // the result file's name at its exact length
};

// What writing the result reports.
struct ResultWritten {
  bool whole = false;  // result took every byte
  // The number of unjoined B records that the console was told, 0 when
  // it was told none.
  std::int32_t unmatched_told = 0;
};

// Writes the result file of the tables joined into pairing (see match()) on
// result; the number of unjoined B records also goes to console when there
// are any. Stops after the first line when result has failed; a console
// that fails stops nothing, so that the result is whole.
ResultWritten write_result(const ResultNames& names, const RecordTable& no, const LoadReport& a,
                           const RecordTable& no2, const LoadReport& b, const Pairing& pairing,
                           Sink& result, Sink& console);

}  // namespace zarvek

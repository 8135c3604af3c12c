// What loading notices of a data set that was not saved as Shift_JIS CSV:
// how its bytes were encoded, and records in which a quoted cell was split
// at a comma that belongs to its value. Nothing of it changes the records.
#pragma once

#include <cstdint>

#include "codec/text.h"
#include "run/record_io/encoding_check.h"

namespace zarvek {

// Whether a comma-separated piece of record begins with a double quote and
// holds an odd number of them: a quoted cell that a comma inside it split.
// Of a line cut at 80 bytes (line_cut), the piece after the last comma is
// not whole and is not looked at.
bool splits_a_quoted_cell(const Record& record, bool line_cut);

struct Findings {
  Encoding encoding = Encoding::kNoFinding;
  std::int32_t split_quoted_count = 0;  // records with a split quoted cell
  std::int32_t first_split_quoted = 0;  // 1-based number of the first of them

  // Notes record, the number-th of its data set, whose line was cut at 80
  // bytes when line_cut.
  void look_at(const Record& record, bool line_cut, std::int32_t number);
};

}  // namespace zarvek

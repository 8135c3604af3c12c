// The record assembler: joins fields into one comma-separated line.
#pragma once

#include <cstdint>

#include "codec/text.h"

namespace zarvek {

// Builds line from slots 1 to n: each field without its trailing blanks,
// then a comma. When k > 2, k - 2 further commas follow the first field's
// comma, the empty columns that stand for data set A's other fields in the
// line of an unmatched B record. Sets len to the line's length; the rest of
// line is blank. The line is built whole, never cut at 80 bytes.
void kumitate(std::int32_t n, std::int32_t& len, std::int32_t k, const FieldSlots& slots,
              LineBuffer& line);

}  // namespace zarvek

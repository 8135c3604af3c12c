// The record assembler: joins fields into one comma-separated line.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "codec/text.h"

namespace zarvek {

// The fields of one line, each its bytes and their length: A's six fields
// and B's five non-key fields at the most.
using LineFields = std::array<std::string_view, kSlotCount>;

// Builds line from fields 1 to n (at most 11): each field's bytes, then a
// comma. A field is at most 40 bytes, its trailing blanks already left out
// (as toriwake leaves them); bytes beyond its 40th are not read. When
// k > 2, k - 2 further commas (five at most) follow the first field's
// comma, the empty columns that stand for data set A's other fields in the
// line of an unmatched B record. Sets len to the line's length; the rest of
// line is blank. The line is built whole, never cut at 80 bytes.
void kumitate(std::int32_t n, std::int32_t& len, std::int32_t k, const LineFields& fields,
              LineBuffer& line);

}  // namespace zarvek

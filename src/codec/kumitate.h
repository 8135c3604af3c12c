// The record assembler: joins fields into one comma-separated line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codec/text.h"

namespace zarvek {

namespace kumitate_detail {
// Builds line from the first n of the fields_in_run fields from
// first_field on, as kumitate() does.
void assemble(std::int32_t n, std::int32_t& len, std::int32_t k, const Field* first_field,
              std::int32_t fields_in_run, LineBuffer& line);
}  // namespace kumitate_detail

// Builds line from slots 1 to n: each field without its trailing blanks,
// then a comma. When k > 2, k - 2 further commas (five at most) follow the
// first field's comma, the empty columns that stand for data set A's other
// fields in the line of an unmatched B record. Sets len to the line's
// length; the rest of line is blank. The line is built whole, never cut at
// 80 bytes.
//
// The slots are any run of fields: the field slots, or a row of a record
// table, read as it stands. Slots beyond the run's end do not exist, so n
// counts at most that many.
template <std::size_t N>
void kumitate(std::int32_t n, std::int32_t& len, std::int32_t k, const std::array<Field, N>& slots,
              LineBuffer& line) {
  static_assert(N <= kSlotCount, "no more fields than a line has room for");
  kumitate_detail::assemble(n, len, k, slots.data(), static_cast<std::int32_t>(N), line);
}

}  // namespace zarvek

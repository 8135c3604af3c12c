// The field splitter: cuts one record into its comma-separated fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codec/text.h"

namespace zarvek {

namespace toriwake_detail {
// Splits record into the six fields from first_field on; returns the
// boundary count and sets *cut as toriwake() does.
std::int32_t split(const Record& record, Field* first_field, bool* cut);
}  // namespace toriwake_detail

// Splits record at its commas into slots 1 to 6 (slots[0] to slots[5]),
// each field left-aligned and blank-padded, after setting those six slots
// to blanks; slots beyond the sixth are not touched. Blanks before and
// inside a field stay; blanks at the end of the record belong to no field.
// Sets m to the boundary count, one more than the number of fields (2 to
// 7), and *cut to whether splitting dropped bytes of the record.
//
// The slots are any run of at least six fields: the field slots, or a row
// of a record table, which loading splits each record straight into.
//
// Beyond the limits nothing is written outside the slots: a field keeps its
// first 40 bytes (39 and a blank when the 40th is the lead byte of a
// double-byte character), and a sixth field ends at the sixth comma; both
// set *cut.
template <std::size_t N>
void toriwake(std::int32_t& m, const Record& record, std::array<Field, N>& slots, bool* cut) {
  static_assert(N >= kFieldsPerRecord, "room for a record's six fields");
  m = toriwake_detail::split(record, slots.data(), cut);
}

}  // namespace zarvek

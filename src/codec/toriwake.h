// The field splitter: finds the comma-separated fields of one record.
#pragma once

#include <array>
#include <cstdint>

#include "codec/text.h"

namespace zarvek {

// Where one field lies in its record: the offset of its first byte and its
// length without its trailing blanks. A record is 80 bytes, so both fit a
// byte. No member initializers: the record tables stay zero-filled static
// storage, which the program's start does not touch.
struct FieldBounds {
  std::uint8_t start;
  std::uint8_t length;
};
static_assert(kRecordBytes <= 255, "positions in a record fit a byte");

// The bounds of a record's six fields, in field order.
using RecordFields = std::array<FieldBounds, kFieldsPerRecord>;

// Finds the fields of record between its commas and writes where each one
// lies into fields; fields beyond the record's own are empty (length 0).
// Blanks before and inside a field stay; its trailing blanks, and the
// blanks at the end of the record, are left out of its length. Sets m to
// the boundary count, one more than the number of fields (2 to 7), and
// *cut to whether the limits dropped bytes of the record.
//
// Beyond the limits: a field keeps its first 40 bytes (39 when the 40th is
// the lead byte of a double-byte character), before its trailing blanks go,
// and a sixth field ends at the sixth comma; both set *cut.
void toriwake(std::int32_t& m, const Record& record, RecordFields& fields, bool* cut);

}  // namespace zarvek

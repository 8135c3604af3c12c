// The field splitter: cuts one record into its comma-separated fields.
#pragma once

#include <cstdint>

#include "codec/text.h"

namespace zarvek {

// Splits record at its commas into slots 1 to 6 (slots[0] to slots[5]),
// each field left-aligned and blank-padded, after setting those six slots
// to blanks. Blanks before and inside a field stay; blanks at the end of
// the record belong to no field. Sets m to the boundary count, one more
// than the number of fields (2 to 7).
//
// Beyond the limits nothing is written outside the slots: a field keeps its
// first 40 bytes, and a sixth field ends at the sixth comma.
void toriwake(std::int32_t& m, const Record& record, FieldSlots& slots);

// The same, and sets cuts to whether splitting dropped bytes of the record:
// more than six fields, or a field of more than 40 bytes.
void toriwake(std::int32_t& m, const Record& record, FieldSlots& slots, bool* cuts);

}  // namespace zarvek

// The key join: every record of A takes the first record of B with the same
// key that no earlier record of A has taken.
#pragma once

#include <cstdint>

#include "match/tables.h"

namespace zarvek {

// A joined record of B has a comma in its key's first byte. No loaded key
// begins with a comma, so a marked key matches no key of A.
inline constexpr char kConsumedMark = ',';

// For every row of A in order, copies B's fields 2 to kB of its partner into
// A's columns kA + 1 to kA + kB - 1 and marks the partner consumed, or
// blanks those columns when there is none. Keys are compared as all 40
// bytes. The columns up to kA + 5 are written too, from the partner's
// columns beyond kB or as blanks; the result reads none of them.
//
// B's keys are indexed once, so the join takes time in proportion to the
// number of records, not to their product; the pairs are those of trying
// B's rows in file order for every row of A.
void match(TableA& no, const DataSetShape& a, TableB& no2, const DataSetShape& b);

// Rows of B left unjoined after matching.
std::int32_t count_unmatched(const TableB& no2, const DataSetShape& b);

inline bool is_consumed(const Field& key) { return key[0] == kConsumedMark; }

}  // namespace zarvek

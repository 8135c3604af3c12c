// The key join: every record of A takes the first record of B with the same
// key that no earlier record of A has taken.
#pragma once

#include <cstdint>

#include "match/tables.h"

namespace zarvek {

// For every row of A in order, finds the row of B that it takes and notes
// in pairing which row that is (none when there is no free row with its
// key) and that this row of B is taken. Keys are compared as the first
// field's bytes, so that keys differing only in a leading blank or in
// letter case differ; the tables are only read.
//
// B's keys are indexed once, so the join takes time in proportion to the
// number of records, not to their product; the pairs are those of trying
// B's rows in file order for every row of A.
void match(const RecordTable& no, const LoadReport& a, const RecordTable& no2, const LoadReport& b,
           Pairing& pairing);

// Rows of B left unjoined after matching.
std::int32_t count_unmatched(const Pairing& pairing, const LoadReport& b);

}  // namespace zarvek

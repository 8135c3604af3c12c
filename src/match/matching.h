// The key join: every record of A takes the first record of B with the same
// key that no earlier record of A has taken.
#pragma once

#include <cstdint>
#include <string_view>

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

// Whether a row of B that the last match() left unjoined has key, byte
// for byte. Asks the index of B's keys that match() built for no2, so it
// holds until the next match().
bool is_left_over_key(const RecordTable& no2, std::string_view key);

// Rows of B left unjoined after matching.
std::int32_t count_unmatched(const Pairing& pairing, const LoadReport& b);

}  // namespace zarvek

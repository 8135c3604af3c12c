// The key join: every record of A takes the first record of B with the same
// key that no earlier record of A has taken.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "match/key_hash.h"
#include "match/tables.h"

namespace zarvek {

// The index of B's keys that match() fills: an open-addressing hash table
// with one entry per distinct key. An entry names the first row of B with
// that key, which stands for the key, and the first of those rows not yet
// taken. The rows of one key are chained in file order, so taking from the
// front of a chain gives each row of A the first unused row of B with its
// key. Rows are kept as their index plus one, so that a zeroed entry means
// none. It holds what match() left for the tables it was given.
struct KeyIndex {
  using RowNumber = std::int16_t;
  static_assert(kTableRows < 32767, "row numbers fit");

  struct Entry {
    RowNumber key;    // the first row of B with this key, plus one; 0 for a free entry
    RowNumber front;  // the first row with this key not yet taken, plus one; 0 when all are
  };

  std::int32_t entry_count = entry_count_for(0);  // in use, of entries
  std::array<Entry, kMaxIndexEntries> entries;
  std::array<RowNumber, kTableRows> next_with_key;  // the next row of B with its key, plus one
};

// For every row of A in order, finds the row of B that it takes and notes
// in pairing which row that is (none when there is no free row with its
// key) and that this row of B is taken. Keys are compared as the first
// field's bytes, so that keys differing only in a leading blank or in
// letter case differ; the tables are only read. index is filled anew with
// B's keys and what is left of them.
//
// B's keys are indexed once, so the join takes time in proportion to the
// number of records, not to their product; the pairs are those of trying
// B's rows in file order for every row of A.
void match(const RecordTable& no, const LoadReport& a, const RecordTable& no2, const LoadReport& b,
           Pairing& pairing, KeyIndex& index);

// Whether a row of B that match() left unjoined has key, byte for byte;
// index is what that match() filled for no2.
bool is_left_over_key(const KeyIndex& index, const RecordTable& no2, std::string_view key);

// Rows of B left unjoined after matching.
std::int32_t count_unmatched(const Pairing& pairing, const LoadReport& b);

}  // namespace zarvek

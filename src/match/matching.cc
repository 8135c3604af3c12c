#include "match/matching.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "match/key_hash.h"

namespace zarvek {
namespace {

// The index of B's keys: an open-addressing hash table with one entry per
// distinct key. An entry names the first row of B with that key, which
// stands for the key, and the first of those rows not yet taken. The rows
// of one key are chained in file order, so taking from the front of a
// chain gives each row of A the first unused row of B with its key.
//
// Static storage, as every table of the run. Rows are kept here as their
// index plus one, so that a zeroed entry means none.
using RowNumber = std::int16_t;
static_assert(kTableRows < 32767, "row numbers fit");

struct Entry {
  RowNumber key;    // the first row of B with this key, plus one; 0 for a free entry
  RowNumber front;  // the first row with this key not yet taken, plus one; 0 when all are
};

Entry entries[kMaxIndexEntries];
RowNumber next_with_key[kTableRows];  // the next row of B with the same key, plus one
std::int32_t index_entry_count = entry_count_for(0);  // of the last match()

std::string_view key_of(const Row& row) { return row.field(0); }

// The entry of key, or the free entry where it belongs.
Entry& find_entry(std::string_view key, const RecordTable& no2, std::int32_t entry_count) {
  return probe_index(entries, entry_count, key,
                     [&no2](RowNumber row) { return key_of(no2[row - 1]); });
}

void build_index(const RecordTable& no2, std::int32_t rows, std::int32_t entry_count) {
  std::memset(entries, 0, sizeof(Entry) * static_cast<std::size_t>(entry_count));
  // From the last row to the first, each row goes to the front of its
  // key's chain: the chains come out in file order.
  for (std::int32_t j = rows - 1; j >= 0; --j) {
    Entry& entry = find_entry(key_of(no2[j]), no2, entry_count);
    next_with_key[j] = entry.front;
    entry.front = static_cast<RowNumber>(j + 1);
    entry.key = static_cast<RowNumber>(j + 1);
  }
}

}  // namespace

void match(const RecordTable& no, const LoadReport& a, const RecordTable& no2, const LoadReport& b,
           Pairing& pairing) {
  const std::int32_t entry_count = entry_count_for(b.count);
  build_index(no2, b.count, entry_count);
  index_entry_count = entry_count;
  std::fill_n(pairing.taken.begin(), b.count, false);

  for (std::int32_t i = 0; i < a.count; ++i) {
    Entry& entry = find_entry(key_of(no[i]), no2, entry_count);
    const RowNumber taken = entry.front;
    if (taken == 0) {
      pairing.partner[i] = Pairing::kNoPartner;
      continue;
    }
    pairing.partner[i] = static_cast<Pairing::RowIndex>(taken - 1);
    entry.front = next_with_key[taken - 1];
    pairing.taken[taken - 1] = true;
  }
}

bool is_left_over_key(const RecordTable& no2, std::string_view key) {
  // A chain's front is its first row not yet taken.
  return find_entry(key, no2, index_entry_count).front != 0;
}

std::int32_t count_unmatched(const Pairing& pairing, const LoadReport& b) {
  std::int32_t unmatched = 0;
  for (std::int32_t j = 0; j < b.count; ++j) {
    if (!pairing.taken[j]) ++unmatched;
  }
  return unmatched;
}

}  // namespace zarvek

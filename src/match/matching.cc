#include "match/matching.h"

#include <algorithm>
#include <string_view>

namespace zarvek {
namespace {

using RowNumber = KeyIndex::RowNumber;

std::string_view key_of(const Row& row) { return row.field(0); }

// The entry of key, or the free entry where it belongs. Takes the index
// as const or not.
template <typename Index>
auto& find_entry(Index& index, std::string_view key, const RecordTable& no2) {
  return probe_index(index.entries.data(), index.entry_count, key,
                     [&no2](RowNumber row) { return key_of(no2[row - 1]); });
}

void build_index(const RecordTable& no2, std::int32_t rows, KeyIndex& index) {
  index.entry_count = entry_count_for(rows);
  std::fill_n(index.entries.begin(), index.entry_count, KeyIndex::Entry{0, 0});
  // From the last row to the first, each row goes to the front of its
  // key's chain: the chains come out in file order.
  for (std::int32_t j = rows - 1; j >= 0; --j) {
    KeyIndex::Entry& entry = find_entry(index, key_of(no2[j]), no2);
    index.next_with_key[j] = entry.front;
    entry.front = static_cast<RowNumber>(j + 1);
    entry.key = static_cast<RowNumber>(j + 1);
  }
}

}  // namespace

void match(const RecordTable& no, const LoadReport& a, const RecordTable& no2, const LoadReport& b,
           Pairing& pairing, KeyIndex& index) {
  build_index(no2, b.count, index);
  std::fill_n(pairing.taken.begin(), b.count, false);

  for (std::int32_t i = 0; i < a.count; ++i) {
    KeyIndex::Entry& entry = find_entry(index, key_of(no[i]), no2);
    const RowNumber taken = entry.front;
    if (taken == 0) {
      pairing.partner[i] = Pairing::kNoPartner;
      continue;
    }
    pairing.partner[i] = static_cast<Pairing::RowIndex>(taken - 1);
    entry.front = index.next_with_key[taken - 1];
    pairing.taken[taken - 1] = true;
  }
}

bool is_left_over_key(const KeyIndex& index, const RecordTable& no2, std::string_view key) {
  // A chain's front is its first row not yet taken.
  return find_entry(index, key, no2).front != 0;
}

std::int32_t count_unmatched(const Pairing& pairing, const LoadReport& b) {
  std::int32_t unmatched = 0;
  for (std::int32_t j = 0; j < b.count; ++j) {
    if (!pairing.taken[j]) ++unmatched;
  }
  return unmatched;
}

}  // namespace zarvek

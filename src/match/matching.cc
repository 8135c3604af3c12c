#include "match/matching.h"

#include <cstring>

namespace zarvek {
namespace {

// The index of B's keys: an open-addressing hash table with one entry per
// distinct key. An entry names the first row of B with that key, which
// stands for the key, and the first of those rows not yet taken. The rows
// of one key are chained in file order, so taking from the front of a
// chain gives each row of A the first unused row of B with its key.
//
// Static storage, as every table of the run. Row numbers are kept as
// numbers plus one, so that zero means none.
using Row = std::int16_t;
static_assert(kTableRows < 32767, "row numbers fit the index");

// At least twice as many entries as rows of B keeps the probe runs short.
constexpr std::int32_t kMaxEntries = 8192;
static_assert(kMaxEntries >= 2 * kTableRows, "the index has room for every key");

struct Entry {
  Row key_row;  // the first row of B with this key, plus one; 0 for a free entry
  Row front;    // the first row with this key not yet taken, plus one; 0 when all are
};

Entry entries[kMaxEntries];
Row next_with_key[kTableRows];  // the next row of B with the same key, plus one
Row partner_of[kTableRows];     // row of B that each row of A takes, plus one

std::uint64_t hash_key(const Field& key) {
  static_assert(kFieldBytes % 8 == 0, "keys hash as whole 64-bit words");
  std::uint64_t hash = 0;
#pragma GCC unroll 5
  for (int at = 0; at < kFieldBytes; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, key.data() + at, sizeof word);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
  }
  // A multiplication carries a difference only towards the high bits (keys
  // often differ only in their last byte), and the index takes the low
  // bits: fold the high bits down.
  hash ^= hash >> 32;
  hash *= 0xFF51AFD7ED558CCDu;
  return hash ^ (hash >> 29);
}

bool same_key(const Field& a, const Field& b) {
  return std::memcmp(a.data(), b.data(), kFieldBytes) == 0;
}

// The smallest power of two that is at least twice the number of rows.
std::int32_t entry_count_for(std::int32_t rows) {
  std::int32_t count = 16;
  while (count < 2 * rows) count *= 2;
  return count;
}

// The entry of key, or the free entry where it belongs.
Entry& find_entry(const Field& key, const TableB& no2, std::int32_t entry_count) {
  const std::uint64_t mask = static_cast<std::uint64_t>(entry_count - 1);
  std::uint64_t at = hash_key(key) & mask;
  for (;;) {
    Entry& entry = entries[at];
    if (entry.key_row == 0 || same_key(no2[entry.key_row - 1][0], key)) return entry;
    at = (at + 1) & mask;
  }
}

void build_index(const TableB& no2, std::int32_t rows, std::int32_t entry_count) {
  std::memset(entries, 0, sizeof(Entry) * static_cast<std::size_t>(entry_count));
  // From the last row to the first, each row goes to the front of its
  // key's chain: the chains come out in file order.
  for (std::int32_t j = rows - 1; j >= 0; --j) {
    Entry& entry = find_entry(no2[j][0], no2, entry_count);
    next_with_key[j] = entry.front;
    entry.front = static_cast<Row>(j + 1);
    entry.key_row = static_cast<Row>(j + 1);
  }
}

constexpr std::array<Field, kFieldsPerRecord - 1> blank_columns() {
  std::array<Field, kFieldsPerRecord - 1> columns{};
  for (Field& column : columns) {
    for (char& byte : column) byte = kBlank;
  }
  return columns;
}
constexpr std::array<Field, kFieldsPerRecord - 1> kBlankColumns = blank_columns();
static_assert(kFieldsPerRecord + kBlankColumns.size() <= kSlotCount,
              "B's columns fit behind A's widest record");

}  // namespace

void match(TableA& no, const DataSetShape& a, TableB& no2, const DataSetShape& b) {
  const std::int32_t ka = a.fields();
  const std::int32_t entry_count = entry_count_for(b.count);
  build_index(no2, b.count, entry_count);

  for (std::int32_t i = 0; i < a.count; ++i) {
    std::array<Field, kSlotCount>& row = no[i];
    Entry& entry = find_entry(row[0], no2, entry_count);
    const Row taken = entry.front;
    partner_of[i] = taken;
    if (taken != 0) entry.front = next_with_key[taken - 1];
    // All five of B's non-key columns go over as one block, whatever kB:
    // A's columns beyond kA + kB - 1 are never read.
    const Field* from = taken != 0 ? &no2[taken - 1][1] : kBlankColumns.data();
#pragma GCC unroll 5
    for (std::size_t c = 0; c < kBlankColumns.size(); ++c) row[ka + c] = from[c];
  }
  // The index compares keys as loaded, so the marks go in only now.
  for (std::int32_t i = 0; i < a.count; ++i) {
    if (partner_of[i] != 0) no2[partner_of[i] - 1][0][0] = kConsumedMark;
  }
}

std::int32_t count_unmatched(const TableB& no2, const DataSetShape& b) {
  std::int32_t unmatched = 0;
  for (std::int32_t j = 0; j < b.count; ++j) {
    if (!is_consumed(no2[j][0])) ++unmatched;
  }
  return unmatched;
}

}  // namespace zarvek

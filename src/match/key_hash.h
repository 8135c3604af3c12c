// The hash of a key, by which the join indexes B's keys and the check of
// keys typed otherwise orders B's changed forms; the size of an index and
// the probe into it.
#pragma once

#include <cstdint>
#include <string_view>

#include "codec/limits.h"
#include "codec/word.h"

namespace zarvek {

// The golden ratio's 64-bit fraction, odd: multiplying by it spreads the
// bytes of a key over the whole word.
inline constexpr std::uint64_t kSpreadFactor = 0x9E3779B97F4A7C15u;
// The multiplier of the murmur3 64-bit finalizer, which mixes the high
// bits into the low ones.
inline constexpr std::uint64_t kMixFactor = 0xFF51AFD7ED558CCDu;

inline std::uint64_t hash_key(std::string_view key) {
  std::uint64_t hash = key.size();
  std::size_t at = 0;
  for (; at + 8 <= key.size(); at += 8) hash = (hash ^ word_at(key.data() + at)) * kSpreadFactor;
  for (; at < key.size(); ++at) {
    hash = (hash ^ static_cast<unsigned char>(key[at])) * kSpreadFactor;
  }
  // A multiplication carries a difference only towards the high bits (keys
  // often differ only in their last byte), and the index takes the low
  // bits: fold the high bits down.
  hash ^= hash >> 32;
  hash *= kMixFactor;
  return hash ^ (hash >> 29);
}

// The entries of an index of keys: the smallest power of two that is at
// least twice the number of keys, so that probe runs stay short, and at
// least 16. An index's storage is this count for a whole table's keys.
constexpr std::int32_t entry_count_for(std::int32_t keys) {
  std::int32_t count = 16;
  while (count < 2 * keys) count *= 2;
  return count;
}

inline constexpr std::int32_t kMaxIndexEntries = entry_count_for(kTableRows);

// The entry of key in an open-addressing index of entry_count entries
// (entry_count_for of at most kTableRows keys), or the free entry where it
// belongs. Entry has a member key, the number of the key it holds, 0 when
// free; key_of(number) gives that key's bytes.
template <typename Entry, typename KeyOf>
Entry& probe_index(Entry* entries, std::int32_t entry_count, std::string_view key,
                   const KeyOf& key_of) {
  const std::uint64_t mask = static_cast<std::uint64_t>(entry_count - 1);
  for (std::uint64_t at = hash_key(key) & mask;; at = (at + 1) & mask) {
    Entry& entry = entries[at];
    if (entry.key == 0 || key_of(entry.key) == key) return entry;
  }
}

}  // namespace zarvek

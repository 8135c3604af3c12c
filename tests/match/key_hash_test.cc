#include "match/key_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvek {
namespace {

// Two keys whose hashes both fall on the last entry of a 16-entry index:
// the second takes the first entry, where the probe wraps, and is found
// there. The index is followed by a free entry of the same storage, which
// a probe that ran off the last entry would take instead.
TEST(KeyHashTest, AProbeWrapsFromTheLastEntryToTheFirst) {
  struct Entry {
    std::int16_t key;
  };
  constexpr std::int32_t kEntries = 16;
  std::vector<std::string> keys;
  for (int n = 0; keys.size() < 2; ++n) {
    const std::string key = "K" + std::to_string(n);
    if ((hash_key(key) & (kEntries - 1)) == kEntries - 1) keys.push_back(key);
  }
  const auto key_of = [&keys](std::int16_t number) { return std::string_view(keys[number - 1]); };
  Entry storage[kEntries + 1] = {};

  Entry& first = probe_index(storage, kEntries, keys[0], key_of);
  ASSERT_EQ(&first, &storage[kEntries - 1]);
  first.key = 1;
  Entry& second = probe_index(storage, kEntries, keys[1], key_of);
  ASSERT_EQ(&second, &storage[0]);
  second.key = 2;

  EXPECT_EQ(&probe_index(storage, kEntries, keys[1], key_of), &storage[0]);
  EXPECT_EQ(&probe_index(storage, kEntries, keys[0], key_of), &storage[kEntries - 1]);
}

}  // namespace
}  // namespace zarvek

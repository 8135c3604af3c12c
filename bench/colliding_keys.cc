// Writes data sets a.csv and b.csv of kTableRows records a side whose keys
// are crafted to collide: 40-byte keys, 32 K's and 8 capitals or digits,
// whose hashes fall into 4 of the entries of a full table's index.
//
// Usage: zarvek_colliding_keys SHAPE DIRECTORY, SHAPE one of
//   join     A's and B's keys collide, other keys a side; nothing pairs and
//            nothing is typed otherwise
//   a-small  B's keys collide; A's are the same in small letters
//   b-small  B's keys are in small letters, and their capital forms
//            collide; A's keys collide too, other keys than B's
#include <cstdio>
#include <string>
#include <vector>

#include "codec/limits.h"
#include "match/key_hash.h"

namespace {

using zarvek::kTableRows;

std::vector<std::string> colliding_keys(std::size_t count) {
  constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr std::uint64_t kMask = zarvek::kMaxIndexEntries - 1;
  std::vector<std::string> keys;
  for (unsigned long long n = 0; keys.size() < count; ++n) {
    std::string key(32, 'K');
    for (unsigned long long digits = n, i = 0; i < 8; ++i, digits /= 36)
      key += kAlphabet[digits % 36];
    if ((zarvek::hash_key(key) & kMask) < 4) keys.push_back(key);
  }
  return keys;
}

std::string in_small_letters(std::string key) {
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

bool write(const std::string& path, const std::vector<std::string>& keys) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  for (std::size_t i = 0; i < keys.size(); ++i)
    std::fprintf(file, "%s,%06zu\r\n", keys[i].c_str(), i);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string shape = argc == 3 ? argv[1] : "";
  if (shape != "join" && shape != "a-small" && shape != "b-small") {
    std::fprintf(stderr, "usage: zarvek_colliding_keys join|a-small|b-small DIRECTORY\n");
    return 2;
  }
  const std::vector<std::string> keys = colliding_keys(2 * kTableRows);
  std::vector<std::string> a(keys.begin() + kTableRows, keys.end());
  std::vector<std::string> b(keys.begin(), keys.begin() + kTableRows);
  if (shape == "a-small") {
    for (std::size_t i = 0; i < b.size(); ++i) a[i] = in_small_letters(b[i]);
  } else if (shape == "b-small") {
    for (std::string& key : b) key = in_small_letters(key);
  }
  const std::string directory = argv[2];
  return write(directory + "/a.csv", a) && write(directory + "/b.csv", b) ? 0 : 1;
}

// The encoding check alone, in process, on one-record data sets K,<name>
// with names drawn at random: Shift_JIS names must seldom or never be
// taken for UTF-8, and UTF-8 names must not be missed.
//
// ZARVEK_PROPERTY_SEED chooses the names, as for the join property test.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data_set_gen.h"
#include "run/record_io/encoding_check.h"
#include "support/sjis.h"

namespace zarvek_property {
namespace {

using zarvek::Encoding;
using zarvek::EncodingCheck;
using Character = std::array<char, 2>;

constexpr int kSamples = 1000000;  // names of each length

std::uint64_t seed() {
  const char* text = std::getenv("ZARVEK_PROPERTY_SEED");
  return text && *text ? std::strtoull(text, nullptr, 10) : 20170413;
}

// The double-byte characters of code page 932 whose code lies in
// [first, last].
std::vector<Character> characters(int first, int last) {
  std::vector<Character> found;
  for (int code = first; code <= last; ++code) {
    const Character character = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    if (zarvek::tests::is_cp932(std::string_view(character.data(), 2))) {
      found.push_back(character);
    }
  }
  return found;
}

// Hiragana, katakana and the kanji of JIS level 1.
std::vector<Character> level_one() {
  std::vector<Character> found = characters(0x829F, 0x82F1);
  for (auto range : {characters(0x8340, 0x8396), characters(0x889F, 0x9872)}) {
    found.insert(found.end(), range.begin(), range.end());
  }
  return found;
}

std::vector<Character> all_double_byte() {
  std::vector<Character> found = characters(0x8140, 0x9FFC);
  const std::vector<Character> upper = characters(0xE040, 0xFCFC);
  found.insert(found.end(), upper.begin(), upper.end());
  return found;
}

bool reads_as_utf8(const std::string& bytes) {
  EncodingCheck check;
  check.look_at(bytes.data(), bytes.size());
  return check.verdict() == Encoding::kUtf8;
}

// How many of kSamples data sets K,<name>, with names of length characters
// drawn from pool, are taken for UTF-8.
int utf8_lines(const std::vector<Character>& pool, int length, Rng& rng) {
  int lines = 0;
  for (int sample = 0; sample < kSamples; ++sample) {
    std::string record = "K,";
    for (int i = 0; i < length; ++i) {
      const Character& character = rng.pick(pool);
      record.append(character.data(), character.size());
    }
    if (reads_as_utf8(record + "\r\n")) ++lines;
  }
  return lines;
}

// Their lead bytes, 0x82 to 0x98, are UTF-8 continuation bytes, so such a
// name is never well-formed UTF-8.
TEST(EncodingSamples, LevelOneNamesNeverReadAsUtf8) {
  const std::vector<Character> pool = level_one();
  ASSERT_EQ(pool.size(), 2965u + 83u + 86u);
  Rng rng(seed());
  for (int length : {3, 4}) {
    EXPECT_EQ(utf8_lines(pool, length, rng), 0) << length << " characters";
  }
}

// Characters of level 2 and the extensions, lead bytes E0 to EF among them,
// do now and then: at most 5 names in 10,000.
// Fault: random names of three characters, 0.38 % given the UTF-8 line (mended in f51b17c).
TEST(EncodingSamples, NamesOfAnyCharactersSeldomReadAsUtf8) {
  const std::vector<Character> pool = all_double_byte();
  ASSERT_GT(pool.size(), 9000u);
  Rng rng(seed() + 1);
  for (int length : {3, 4}) {
    const int lines = utf8_lines(pool, length, rng);
    EXPECT_LE(lines * 10000, 5 * kSamples) << length << " characters";
    std::printf("%d characters: %d of %d names read as UTF-8\n", length, lines, kSamples);
  }
}

// The same names saved as UTF-8: every name of two level-1 characters.
TEST(EncodingSamples, Utf8LevelOneNamesGiveTheLine) {
  std::vector<std::string> pool;
  for (const Character& character : level_one()) {
    pool.push_back(zarvek::tests::utf8(std::string_view(character.data(), 2)));
  }
  int missed = 0;
  std::string first_missed;
  for (const std::string& first : pool) {
    for (const std::string& second : pool) {
      const std::string record = "K," + first + second + "\r\n";
      if (!reads_as_utf8(record) && missed++ == 0) first_missed = record;
    }
  }
  EXPECT_EQ(missed, 0) << "first: " << first_missed;
}

}  // namespace
}  // namespace zarvek_property

// Eight bytes of text read as one word, for the paths that pass over text
// eight bytes at a time. memcpy reads the bytes at any alignment and in
// memory order, so a word is only compared whole or hashed, never taken
// apart by position.
#pragma once

#include <cstdint>
#include <cstring>

namespace zarvek {

// A byte value times kEveryByte is a word of eight such bytes.
inline constexpr std::uint64_t kEveryByte = 0x0101010101010101u;

inline std::uint64_t word_at(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

}  // namespace zarvek

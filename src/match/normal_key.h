// A key's normal form, the form in which the check of keys typed otherwise
// compares them. A key is walked by characters from its start: a lead byte
// (0x81 to 0x9F, 0xE0 to 0xFC) and the byte after it are one character,
// every other byte, 0xA0 to 0xDF among them, is one. Normalising
// - drops blanks (0x20) and full-width blanks (0x81 0x40) at both ends,
// - makes full-width digits and letters (0x82 0x4F to 0x58, 0x60 to 0x79,
//   0x81 to 0x9A) ASCII digits and capitals,
// - makes ASCII small letters capitals,
// - and drops the leading zeros of a key of digits alone ("000" gives "0").
// Nothing else changes; no byte of a pair is folded, and a lead byte alone
// at the key's end is a character that stays. A key is a field: bytes past
// kFieldBytes are none of it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "codec/limits.h"

namespace zarvek {

// A key in its normal form. Normalising never lengthens a key.
struct NormalKey {
  std::array<char, kFieldBytes> bytes;
  std::uint8_t length;

  std::string_view view() const { return std::string_view(bytes.data(), length); }
};

// Writes the normal form of key to out.
void normalise_key(std::string_view key, NormalKey* out);

// Whether the normal form of key differs from key, told without writing
// it: normalising changes key exactly when normalise_key gives other bytes
// than its own.
bool normalising_changes(std::string_view key);

}  // namespace zarvek

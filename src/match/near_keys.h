// Records of A that found no partner although a record of B left over has
// the same key but for how it was typed: full-width letters and digits,
// letter case, blanks before or after it, or leading zeros that a
// spreadsheet dropped. The join still compares keys byte for byte; this
// only tells the operator where to look.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "codec/limits.h"
#include "match/tables.h"

namespace zarvek {

// A key as the check compares it. Normalising never lengthens a key.
struct NormalKey {
  std::array<char, kFieldBytes> bytes;
  std::uint8_t length;

  std::string_view view() const { return std::string_view(bytes.data(), length); }
};

// Normalises key, characters walked as pairs from its start: blanks and
// full-width blanks (0x81 0x40) around it are dropped, full-width digits
// and letters become ASCII ones, ASCII letters become capitals, and a key
// of digits alone loses its leading zeros (zeros alone leave one "0").
// Nothing else changes; no byte of a double-byte character is folded.
void normalise_key(std::string_view key, NormalKey* out);

// Whether normalise_key gives the key of row, a record's first field as
// toriwake found it, other bytes than its own. Told from the key's words
// for ASCII keys; other keys are walked by characters over the words from
// the first that holds a byte neither below 0x60 nor a half-width kana to
// the last.
bool normalising_changes(const Row& row);

struct NearKeys {
  std::int32_t count = 0;  // records of A
  std::int32_t first = 0;  // 1-based number of the first of them
};

// Counts the records of A without a partner whose normalised key is that
// of a record of B that no record of A took; a key that normalises to
// nothing never counts. Only the keys that normalising changes are
// normalised.
NearKeys find_near_keys(const RecordTable& no, const LoadReport& a, const RecordTable& no2,
                        const LoadReport& b, const Pairing& pairing);

}  // namespace zarvek

// Records of A that found no partner although a record of B left over has
// the same key but for how it was typed: full-width letters and digits,
// letter case, blanks before or after it, or leading zeros that a
// spreadsheet dropped (the keys' normal form, match/normal_key.h). The join
// still compares keys byte for byte; this only tells the operator where to
// look.
#pragma once

#include <cstdint>

#include "match/matching.h"
#include "match/tables.h"

namespace zarvek {

struct NearKeys {
  std::int32_t count = 0;  // records of A
  std::int32_t first = 0;  // 1-based number of the first of them
};

// Counts the records of A without a partner whose normalised key is that
// of a record of B that no record of A took; a key that normalises to
// nothing never counts. pairing and index are what match() left for these
// tables. Only the keys that normalising changes are normalised; the work
// is bounded by the keys' bytes and, a key, by the logarithm of the number
// of B's changed keys, whatever the keys hold.
NearKeys find_near_keys(const RecordTable& no, const LoadReport& a, const RecordTable& no2,
                        const LoadReport& b, const Pairing& pairing, const KeyIndex& index);

}  // namespace zarvek

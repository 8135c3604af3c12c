// The join as a plain nested loop: for every row of A, the first row of B
// with the same key that no earlier row of A took. The baseline that the
// indexed join is timed against; it fills no index, and takes one only to
// be called as match() is.
#pragma once

#include <algorithm>

#include "match/matching.h"
#include "match/tables.h"

namespace zarvek::bench {

inline void nested_loop_match(const RecordTable& no, const LoadReport& a, const RecordTable& no2,
                              const LoadReport& b, Pairing& pairing, KeyIndex& /*index*/) {
  std::fill_n(pairing.taken.begin(), b.count, false);
  for (std::int32_t i = 0; i < a.count; ++i) {
    pairing.partner[i] = Pairing::kNoPartner;
    for (std::int32_t j = 0; j < b.count; ++j) {
      if (!pairing.taken[j] && no2[j].field(0) == no[i].field(0)) {
        pairing.partner[i] = static_cast<Pairing::RowIndex>(j);
        pairing.taken[j] = true;
        break;
      }
    }
  }
}

}  // namespace zarvek::bench

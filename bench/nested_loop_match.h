// The join as a plain nested loop: for every row of A, the first row of B
// with the same 40-byte key that is not yet marked consumed. The baseline
// that the indexed join is timed against.
#pragma once

#include "match/matching.h"
#include "match/tables.h"

namespace zarvek::testing {

inline void nested_loop_match(TableA& a_table, const DataSetShape& a, TableB& b_table,
                              const DataSetShape& b) {
  const std::int32_t ka = a.fields();
  const std::int32_t kb = b.fields();
  for (std::int32_t i = 0; i < a.count; ++i) {
    std::int32_t partner = -1;
    for (std::int32_t j = 0; j < b.count; ++j) {
      if (b_table[j][0] == a_table[i][0]) {
        partner = j;
        break;
      }
    }
    for (std::int32_t c = 1; c < kb; ++c) {
      if (partner >= 0) {
        a_table[i][ka + c - 1] = b_table[partner][c];
      } else {
        fill_blanks(a_table[i][ka + c - 1]);
      }
    }
    if (partner >= 0) b_table[partner][0][0] = kConsumedMark;
  }
}

}  // namespace zarvek::testing

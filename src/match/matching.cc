#include "match/matching.h"

namespace zarvek {

void match(TableA& no, const DataSetShape& a, TableB& no2, const DataSetShape& b) {
  const std::int32_t ka = a.fields();
  const std::int32_t kb = b.fields();
  for (std::int32_t i = 0; i < a.count; ++i) {
    std::array<Field, kSlotCount>& row = no[i];
    std::int32_t partner = -1;
    for (std::int32_t j = 0; j < b.count; ++j) {
      if (no2[j][0] == row[0]) {
        partner = j;
        break;
      }
    }
    for (std::int32_t c = 1; c < kb; ++c) {
      if (partner >= 0) {
        row[ka + c - 1] = no2[partner][c];
      } else {
        fill_blanks(row[ka + c - 1]);
      }
    }
    if (partner >= 0) no2[partner][0][0] = kConsumedMark;
  }
}

std::int32_t count_unmatched(const TableB& no2, const DataSetShape& b) {
  std::int32_t unmatched = 0;
  for (std::int32_t j = 0; j < b.count; ++j) {
    if (!is_consumed(no2[j][0])) ++unmatched;
  }
  return unmatched;
}

}  // namespace zarvek

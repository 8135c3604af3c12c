// The two record tables, fixed-size storage for the whole run: `no` holds
// data set A, `no2` data set B, one record per row, as it was read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "codec/limits.h"
#include "codec/text.h"
#include "codec/toriwake.h"
#include "match/findings.h"

namespace zarvek {

// A record as it was read and where its fields lie in it, as toriwake
// found them.
struct Row {
  Record record;
  std::int32_t boundary_count;  // of this record
  RecordFields fields;

  // Field f (0-based) without its trailing blanks; empty beyond the
  // record's own fields.
  std::string_view field(int f) const {
    return std::string_view(record.data() + fields[f].start, fields[f].length);
  }
};

// Table A (`no`) and table B (`no2`) alike.
using RecordTable = std::array<Row, kTableRows>;

// What loading reports of a data set: how many records it took, its field
// count, the records it had to cut, and what its bytes show of how it was
// saved.
struct LoadReport {
  std::int32_t count = 0;  // records loaded
  // The largest of its records'; fields = boundary_count - 1, so that no
  // record's fields are left out of the result.
  std::int32_t boundary_count = 2;
  std::int32_t cut_count = 0;  // records that lost bytes to the limits
  std::int32_t first_cut = 0;  // 1-based number of the first of them
  Findings findings;

  std::int32_t fields() const { return boundary_count - 1; }
};

// What the join leaves beside the tables: the row of B that each row of A
// took, and which rows of B were taken.
struct Pairing {
  using RowIndex = std::int16_t;
  static_assert(kTableRows <= 32767, "row indexes fit");
  static constexpr RowIndex kNoPartner = -1;
  // Per row of A: the index of the row of B it took, or kNoPartner.
  std::array<RowIndex, kTableRows> partner;
  // Per row of B: whether a row of A took it.
  std::array<bool, kTableRows> taken;
};

}  // namespace zarvek
